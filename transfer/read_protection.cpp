#include "transfer/read_protection.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/configuration.h"
#include "model/message_catalogue.h"
#include "platform/program.h"
#include "toolkit/alert_box.h"
#include "toolkit/mouse.h"
#include "transfer/frame/command_frame.h"
#include "transfer/image_encoding.h"
#include "transfer/password_entry.h"
#include "transfer/radio_image.h"
#include "transfer/transfer_alerts.h"

namespace transfer {

namespace {

using model::Configuration;

constexpr int kPasswordLength = 8;
constexpr int kMessageLength = 23;
constexpr int kProtectionOn = 0xAA;
constexpr int kErased = 0xFF;

const std::string kFailedSet = "Failed communication with the QV472R|";
const std::string kFailedErase = "Failed communication with the QV472R----|";

// The protection as the radio's flag, last read, gives it.
ProtectionOutcome AsRead() {
  return model::Config().PasswordFlag == "AA" ? ProtectionOutcome::On : ProtectionOutcome::Off;
}

using ByteWrites = std::vector<std::pair<int, int>>;  // address, value

// Every byte after a handshake that the radio acknowledged, and one more
// handshake after the last; false after the alert of a refusal or silence.
// A closed terminal or a SIGTERM ends the program only after the last byte,
// and a request to hurry does not cut the sequence short: stopped part way,
// a protected radio would ask for a password of old and new bytes. It is a
// few hundred bytes on the line, and a silent radio ends it at its first wait.
bool WriteProtectedBytes(ProgrammingLink& link, const ByteWrites& writes, const std::string& refusedText) {
  const platform::EndHeld untilWritten;
  auto handshake = [&link, &refusedText] {
    link.SendHandshake();
    const AckResult ack = link.AckWait(false);
    if (ack != AckResult::Ack && platform::EndPending()) return false;  // nobody left to tell
    switch (ack) {
      case AckResult::Ack: return true;
      case AckResult::Nak:
        model::ShowAlert({.text = refusedText,
                          .frame = {.top = 9, .left = 28, .bottom = 12, .right = 78},
                          .buttons = {"Cancel"}});
        return false;
      default:
        model::ShowAlert({.text = kFailedSet,
                          .frame = {.top = 9, .left = 28, .bottom = 12, .right = 78},
                          .buttons = {"Cancel"}});
        return false;
    }
  };
  for (const auto& [address, value] : writes) {
    if (!handshake()) return false;
    // The radio gives no answer to the byte itself; the next handshake's
    // wait passes over its echo.
    link.SendLine(AddressedFrame(RadioCommand::WriteByte, address, ByteHex(value)));
  }
  return handshake();
}

// The password and message bytes, each text padded with blanks.
void AddText(ByteWrites& writes, int firstAddress, const std::string& text, int length) {
  for (int k = 0; k < length; ++k)
    writes.emplace_back(firstAddress + k, k < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[k]) : ' ');
}

int Ask(const std::string& text) {
  Configuration& c = model::Config();
  c.FocusButton = 0;
  c.FocusField = 2;
  toolkit::ResetMouse();
  toolkit::ShowMousePointer();
  return model::ShowAlert({.text = text,
                           .frame = {.top = 8, .left = 15, .bottom = 14, .right = 65},
                           .style = toolkit::AlertStyle::LeftAligned,
                           .buttons = {"YES", "NO"},
                           .beep = false});
}

}  // namespace

ProtectionOutcome SettleReadProtection(ProgrammingLink& link) {
  return model::Config().PasswordFlag == "AA" ? AskUpdatePassword(link) : AskPasswordProtection(link);
}

ProtectionOutcome AskUpdatePassword(ProgrammingLink& link) {
  const int answer = Ask("             PASSWORD ACKNOWLDGEMENT          |"
                         "    _____________________________________________|"
                         "    Would you like to update password protection? |");
  // Any answer but YES keeps the radio's password and message.
  return answer == 1 ? AskPasswordProtection(link) : AsRead();
}

ProtectionOutcome AskPasswordProtection(ProgrammingLink& link) {
  const int answer = Ask("                  PASSWORD INQUIRY          |"
                         "         ___________________________________|"
                         "         Would you like password protection?|");
  if (answer == 1) return SetRadioPassword(link);
  if (answer == 2) return EraseRadioPassword(link);
  // Escape: nothing is written, an existing protection stays.
  return AsRead();
}

ProtectionOutcome SetRadioPassword(ProgrammingLink& link) {
  Configuration& c = model::Config();
  c.ErrorClass = 0;
  if (c.FreeUnits <= model::kReadProtectionUnits) {
    model::ShowAlert({.text = "No enough memory for password protection|",
                      .frame = {.top = 9, .left = 28, .bottom = 12, .right = 78},
                      .buttons = {"Cancel"}});
    return AsRead();
  }
  if (EditPasswordOrMessage(PasswordDialog::Password) == 1) {
    model::ShowAlert({.text = "No update to previous password protection|",
                      .frame = {.top = 9, .left = 28, .bottom = 12, .right = 78}});
    return AsRead();
  }
  c.ErrorClass = 0;
  EditPasswordOrMessage(PasswordDialog::Message);
  if (c.IdMessage.size() < kMessageLength) c.IdMessage.resize(kMessageLength, ' ');

  // The flag goes last: a sequence cut short never leaves a radio that asks
  // for a password it does not hold in full.
  ByteWrites writes;
  AddText(writes, kPasswordAreaAddress, c.RadioPassword, kPasswordLength);
  AddText(writes, kPasswordFlagAddress + 1, c.IdMessage, kMessageLength);
  writes.emplace_back(kPasswordFlagAddress, kProtectionOn);
  const bool written = WriteProtectedBytes(link, writes, kFailedSet);
  std::fill(writes.begin(), writes.end(), std::pair<int, int>{0, 0});
  return written ? ProtectionOutcome::On : ProtectionOutcome::Failed;
}

ProtectionOutcome EraseRadioPassword(ProgrammingLink& link) {
  Configuration& c = model::Config();
  c.PasswordFlag = "FF";
  c.RadioPassword.clear();
  c.IdMessage.clear();
  // The flag goes first: from the first byte on the radio asks for nothing.
  ByteWrites writes;
  writes.emplace_back(kPasswordFlagAddress, kErased);
  for (int k = 0; k < kPasswordLength; ++k) writes.emplace_back(kPasswordAreaAddress + k, kErased);
  for (int k = 0; k < kMessageLength; ++k) writes.emplace_back(kPasswordFlagAddress + 1 + k, kErased);
  return WriteProtectedBytes(link, writes, kFailedErase) ? ProtectionOutcome::Off : ProtectionOutcome::Failed;
}

}  // namespace transfer
