#include "shell/transfer_commands.h"

#include <string>

#include "model/configuration.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "platform/condition.h"
#include "platform/program.h"
#include "platform/serial.h"
#include "screens/common_data_screen.h"
#include "screens/system_editor.h"
#include "shell/main_program.h"
#include "toolkit/mouse.h"
#include "transfer/programming.h"
#include "transfer/reading.h"
#include "transfer/transfer_checks.h"

namespace shell {

namespace {

using model::Configuration;

// A port that cannot be opened (or dies before the transfer starts) is told
// to the user; the command then ends with the configuration as it was.
void ShowPortFailure(const platform::Condition& condition, int comPort) {
  const std::string port = comPort == 1 ? "COM1" : "COM2";
  model::AlertText alert{.text = "Device I/O error",
                         .frame = {.top = 6, .left = 35, .bottom = 9, .right = 59},
                         .buttons = {"Cancel"}};
  switch (condition.number()) {
    case platform::kDeviceUnavailable: alert.text = "Device unavailable"; break;
    case platform::kFileAlreadyOpen: alert.text = "File already open"; break;
    case platform::kPermissionDenied:
      alert.text = "Permission denied on " + port + "|Add yourself to the dialout group|and log in again";
      alert.frame = {.top = 6, .left = 22, .bottom = 10, .right = 60};
      break;
    default: break;
  }
  model::ShowAlert(alert);
}

// Opens the chosen port and empties its receive buffer; false after an alert.
bool OpenTransferPort(platform::SerialPort& port) {
  Configuration& c = model::Config();
  try {
    port.Open(TransferPortSettings(c.ComPort));
    // Bytes left over from earlier traffic are taken out here, so that the transfer does not meet
    // them as the start of a reply.
    if (const int waiting = port.BytesWaiting(); waiting > 0) c.ScratchText = port.Take(waiting);
    return true;
  } catch (const platform::Condition& condition) {
    // The port is closed before the alert, so it is not held while the user reads the message.
    port.Close();
    ShowPortFailure(condition, c.ComPort);
    return false;
  }
}

// The home system and home group must name a group that exists.
bool HomeIsValid(Configuration& c) {
  const int home = c.CommonData.homeSystem;
  if (home <= 0) return true;
  // A system without a range counts the group it would get; one read back
  // without groups (first = last + 1) has none.
  int n = 1;
  if (home <= model::kMaxSystems && c.GroupRange[home] != 0) n = model::GroupSlots(c, home).count();
  if (c.CommonData.homeGroup == 0 || c.CommonData.homeGroup > n) {
    model::ShowAlert(
        {.text = "Invalid Home Group|Home Group must be in the range [1.." + std::to_string(n) + "]",
         .frame = {.top = 8, .left = 18, .bottom = 11, .right = 62}});
    return false;
  }
  if (c.SystemCount < home) {
    model::ShowAlert({.text = "Invalid Home System|Home System must be in the range [1.." +
                              std::to_string(c.SystemCount) + "]",
                      .frame = {.top = 8, .left = 18, .bottom = 11, .right = 62}});
    return false;
  }
  return true;
}

}  // namespace

const char* TransferPortSettings(int comPort) {
  return comPort == 1 ? "COM1:9600,N,8,1,RS,CS,DS" : "COM2:9600,N,8,1,RS,CS,DS";
}

void RunProgramCommand() {
  Configuration& c = model::Config();
  if (c.ComPort == 0) {
    model::ShowMessage(model::CatalogueMessage::ComPortUnavailable, 0);
    return;
  }
  // The checks work on the group ranges and counters the tables imply.
  model::RebuildGroupRanges();
  if (c.SystemCount == 0) {
    if (model::ShowAlert({.text = "No system available|Clear data in the QV472R ?",
                          .frame = {.top = 8, .left = 25, .bottom = 12, .right = 55},
                          .buttons = {"OK", "Cancel"}}) != 1)
      return;
  } else {
    if (!HomeIsValid(c)) {
      screens::EditCommonData();
      return;
    }
    // The check has shown its alert and made the failing system current, or
    // found the fault in the common data.
    const int check = transfer::CheckDataBeforeProgramming();
    if (check == 2) {
      screens::EditCommonData();
      return;
    }
    if (check != 0) {
      c.ReenterSystemEditor = 1;
      c.SkipSystemBackup = 0;
      screens::RunSystemEditor();
      return;
    }
  }
  if (transfer::RefuseOversizedConfiguration(model::kMemoryBudget)) return;
  if (transfer::AskMonitorButtonStart() != 1) return;

  toolkit::HideMousePointer();
  platform::SerialPort port;
  {
    const platform::SuspendsIgnored onTheLink;
    if (OpenTransferPort(port)) {
      c.ContextCode = 0;
      transfer::ProgramRadio(port);
    }
  }
  port.Close();
  toolkit::ResetMouse();
  toolkit::ShowMousePointer();
}

void RunReadCommand() {
  Configuration& c = model::Config();
  if (c.ComPort == 0) {
    model::ShowMessage(model::CatalogueMessage::ComPortUnavailable, 0);
    return;
  }
  if (transfer::AskMonitorButtonStart() != 1) return;

  toolkit::HideMousePointer();
  platform::SerialPort port;
  {
    const platform::SuspendsIgnored onTheLink;
    if (OpenTransferPort(port)) transfer::ReadRadio(port);
  }
  port.Close();
  toolkit::ResetMouse();
  toolkit::ShowMousePointer();
  model::UpdateStatusLine();
  if (!c.SerialNumber.empty()) DrawTitleBlock();
}

}  // namespace shell
