#include "transfer/programming.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/configuration.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "platform/condition.h"
#include "platform/program.h"
#include "platform/serial.h"
#include "toolkit/window_manager.h"
#include "transfer/image_encoding.h"
#include "transfer/image_writing.h"
#include "transfer/programming_link.h"
#include "transfer/radio_image.h"
#include "transfer/read_protection.h"
#include "transfer/transfer_alerts.h"

namespace transfer {

namespace {

using model::Configuration;
using model::SystemType;

// Used both for the window and for the blank line that erases its text, so the two widths stay
// equal.
constexpr int kStatusWidth = 47;

// The two data digits of a ReadByte answer, when it carries them.
std::optional<std::string> AnswerByte(const std::string& text) {
  // AnswerDigit vouches for the first four characters, which leaves the second digit at index 4 to
  // check. SOH followed by "1207" gives "07".
  if (!AnswerDigit(text) || text.size() < 5) return std::nullopt;
  const char d = text[4];
  if (!((d >= '0' && d <= '9') || (d >= 'A' && d <= 'F'))) return std::nullopt;
  return text.substr(3, 2);
}

// Sends the image's blocks as the writer gives them; a failed block or Esc
// ends the write.
class Programming : private ImageSink {
 public:
  explicit Programming(platform::SerialPort& port)
      : c_(model::Config()), port_(port), linkPort_(port), link_(linkPort_) {}

  void Run();

 private:
  // Finished means that there is nothing left to ask, also after a refusal with its own alert;
  // Failed leads to the question in Run.
  enum class Outcome { Finished, Failed };

  Outcome Attempt();
  // The feature byte against the system types in use; false after its alert.
  bool FeaturesAvailable();
  void Write();
  // One line (or the handshake when line is empty) and its acknowledgement.
  void SendStep(const std::optional<CommandFrame>& line);
  void Block(int n, const std::string& digits) override;
  bool Abandon() override;

  // Closes the port, beeps and shows a final alert.
  void EndWith(const model::AlertText& alert);
  // Serial conditions other than a device I/O error end the transfer.
  void EndOnCondition(const platform::Condition& condition);

  Configuration& c_;
  platform::SerialPort& port_;
  // Must stay declared before link_, which is built on it, because members are initialised in the
  // order of their declaration.
  SerialLinkPort linkPort_;
  ProgrammingLink link_;
  TransferStatus status_ = TransferStatus::Ok;
  TransferStatusWindow window_;
};

void Programming::Run() {
  if (RefuseOversizedConfiguration(model::kMemoryBudget)) return;
  for (;;) {
    try {
      if (Attempt() == Outcome::Finished) return;
    } catch (const platform::Condition& condition) {
      if (condition.number() != platform::kDeviceIoError) {
        EndOnCondition(condition);
        return;
      }
      status_ = TransferStatus::Failed;
      window_.Close();
    }
    const int answer = model::ShowAlert({.text = "Communication failed|Abort programming process",
                                         .frame = {.top = 7, .left = 25, .bottom = 10, .right = 55},
                                         .buttons = {"Yes", "No"},
                                         .beep = false});
    if (answer != 2) return;
    status_ = TransferStatus::Ok;
  }
}

Programming::Outcome Programming::Attempt() {
  status_ = TransferStatus::Ok;
  link_.QueryByte(kModelByteAddress);
  const std::optional<char> model = AnswerDigit(c_.ScratchText);
  if (!model) return Outcome::Failed;
  if (*model != '7') {
    model::ShowAlert({.text = "This is not a QV472R radio!|QV472R software can not be used with this model.",
                      .frame = {.top = 9, .left = 16, .bottom = 14, .right = 66},
                      .buttons = {"Cancel"}});
    return Outcome::Finished;
  }

  link_.QueryByte(kPasswordFlagAddress);
  c_.PasswordFlag = c_.ScratchText.size() > 3 ? c_.ScratchText.substr(3, 2) : std::string();
  const ProtectionOutcome protection = SettleReadProtection(link_);
  if (protection == ProtectionOutcome::Failed) return Outcome::Failed;
  // The last two units hold the password while protection is on: a longer
  // image would overwrite it.
  constexpr int kProtectedBudget = model::kMemoryBudget - model::kReadProtectionUnits;
  if (protection == ProtectionOutcome::On && UnitsNeeded() > kProtectedBudget) {
    port_.Close();
    RefuseOversizedConfiguration(kProtectedBudget);
    return Outcome::Finished;
  }

  if (!FeaturesAvailable()) return Outcome::Finished;

  {
    // A closed terminal or a SIGTERM must not leave the radio half written:
    // the program ends once the write is through, with nothing more shown.
    const platform::EndHeld untilWritten;
    window_.Open("Programming QV472R radio", kStatusWidth);
    Write();
    window_.Close();
  }
  if (status_ == TransferStatus::Ok) {
    EndWith(
        {.text = "QV472R radio is programmed", .frame = {.top = 7, .left = 25, .bottom = 10, .right = 55}});
    return Outcome::Finished;
  }
  return Outcome::Failed;
}

bool Programming::FeaturesAvailable() {
  bool used[3] = {false, false, false};
  for (int s = 1; s <= std::min<int>(c_.SystemCount, model::kMaxSystems); ++s) {
    const long type = c_.SystemTable[s].systemType;
    if (type >= SystemType::Conventional && type <= SystemType::LtrTrunking) used[type] = true;
  }
  link_.QueryByte(kFeatureByteAddress);
  const std::optional<std::string> answer = AnswerByte(c_.ScratchText);
  if (!answer) {
    EndWith({.text = "Cannot program the QV472R radio",
             .frame = {.top = 7, .left = 23, .bottom = 10, .right = 56}});
    return false;
  }
  const int feature = ByteValue(*answer);
  struct Offer {
    int bit;
    model::AlertText alert;
  };
  static const Offer kOffers[3] = {{0x01,
                                    {.text = "Conventional is not available on this model",
                                     .frame = {.top = 7, .left = 17, .bottom = 10, .right = 62}}},
                                   {0x02,
                                    {.text = "Motorola is not available on this model",
                                     .frame = {.top = 7, .left = 19, .bottom = 10, .right = 60}}},
                                   {0x04,
                                    {.text = "LTR is not available on this model",
                                     .frame = {.top = 7, .left = 22, .bottom = 10, .right = 58}}}};
  for (int t = 0; t < 3; ++t) {
    if (used[t] && !(feature & kOffers[t].bit)) {
      EndWith(kOffers[t].alert);
      return false;
    }
  }
  return true;
}

void Programming::Write() {
  status_ = TransferStatus::Ok;
  SendStep(std::nullopt);
  // Without an acknowledged handshake no block is sent.
  if (status_ != TransferStatus::Ok) return;
  WriteRadioImage(c_, *this);
}

void Programming::Block(int n, const std::string& digits) {
  // SendStep erases only the 21 characters of its own centred text; this clears the whole line
  // before it.
  if (n < kFirstUnitBlock) window_.Progress(toolkit::PrintMode::Truncate, std::string(kStatusWidth, ' '));
  SendStep(AddressedFrame(RadioCommand::WriteBlock, BlockAddress(n), digits));
}

bool Programming::Abandon() {
  if (status_ != TransferStatus::Ok) return true;
  if (EscPressed() || platform::EndUrged()) {
    status_ = TransferStatus::Aborted;
    return true;
  }
  return false;
}

void Programming::SendStep(const std::optional<CommandFrame>& line) {
  // A line the port gave up on is waited for all the same.
  if (line)
    link_.SendLine(*line);
  else
    link_.SendHandshake();
  window_.Progress(toolkit::PrintMode::Centred, ".... Programming ....");
  const AckResult ack = link_.AckWait(true);
  if (ack == AckResult::Ack || ack == AckResult::Nak)
    window_.Progress(toolkit::PrintMode::Centred, std::string(21, ' '));
  switch (ack) {
    case AckResult::Ack: break;
    case AckResult::Nak:
      status_ = TransferStatus::Failed;
      if (!platform::EndPending())
        model::ShowAlert(
            {.text = "Not Acknowledgment", .frame = {.top = 16, .left = 32, .bottom = 20, .right = 54}});
      break;
    case AckResult::NoAnswer: status_ = TransferStatus::Failed; break;
    case AckResult::Aborted: status_ = TransferStatus::Aborted; break;
  }
  // The write as a whole has failed: the closing block, sent after a refused
  // group memory block, says so again even when it is acknowledged.
  if (status_ == TransferStatus::Failed && !platform::EndPending())
    model::ShowAlert(
        {.text = "Cannot program the QV472R|", .frame = {.top = 16, .left = 25, .bottom = 19, .right = 54}});
}

void Programming::EndWith(const model::AlertText& alert) {
  port_.Close();
  model::ShowAlert(alert);
}

void Programming::EndOnCondition(const platform::Condition& condition) {
  port_.Close();
  window_.Close();
  const char* text = condition.number() == platform::kDeviceUnavailable ? "Device unavailable"
                     : condition.number() == platform::kFileAlreadyOpen ? "File already open"
                                                                         : "Cannot continue programming";
  model::ShowAlert(
      {.text = text, .frame = {.top = 6, .left = 35, .bottom = 9, .right = 59}, .buttons = {"Cancel"}});
}

}  // namespace

int UnitsNeeded() {
  model::RebuildGroupRanges();
  // The image's own count too: whatever the counters say, the write must
  // not pass the end of the radio's memory.
  const int counted = model::kMemoryBudget - model::Config().FreeUnits;
  const int allocated = static_cast<int>(AllocateUnits(model::Config()).blocks.size());
  return std::max(counted, allocated);
}

bool RefuseOversizedConfiguration(int budget) {
  const int needed = UnitsNeeded();
  if (needed <= budget) return false;
  std::string text = "Out Of Memory|The configuration needs " + std::to_string(needed) + " units,|the radio holds " +
                     std::to_string(budget);
  if (budget < model::kMemoryBudget) text += " with read protection";
  model::ShowAlert({.text = text, .frame = {.top = 8, .left = 18, .bottom = 12, .right = 62}});
  return true;
}

void ProgramRadio(platform::SerialPort& port) { Programming(port).Run(); }

}  // namespace transfer
