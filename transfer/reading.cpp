#include "transfer/reading.h"

#include <memory>
#include <optional>
#include <string>

#include "model/configuration.h"
#include "model/message_catalogue.h"
#include "platform/condition.h"
#include "platform/serial.h"
#include "platform/sound.h"
#include "toolkit/window_manager.h"
#include "transfer/image_reading.h"
#include "transfer/password_entry.h"
#include "transfer/programming_link.h"
#include "transfer/radio_image.h"
#include "transfer/transfer_alerts.h"

namespace transfer {

namespace {

using model::Configuration;

constexpr int kStatusWidth = 24;

class Reading : private ImageSource {
 public:
  explicit Reading(platform::SerialPort& port)
      : c_(model::Config()), port_(port), linkPort_(port), link_(linkPort_) {}

  void Run();

 private:
  enum class Outcome { Finished, Retry };

  Outcome Attempt();
  // The image, block by block from the link; false when Esc between two
  // blocks abandoned the read. Once a block has failed, nothing more is asked.
  bool ReadImage();
  // The read step of block n; its digits when the block came whole.
  std::optional<std::string> Block(int n) override;
  bool Abandon() override { return EscPressed(); }
  // Takes the read into the configuration.
  void Commit();

  void EndOnCondition(const platform::Condition& condition);

  Configuration& c_;
  platform::SerialPort& port_;
  SerialLinkPort linkPort_;
  ProgrammingLink link_;
  TransferStatus status_ = TransferStatus::Ok;
  TransferStatusWindow window_;
  // The configuration as it is being read: a copy of the one in memory, so
  // that the fields no block carries keep their values.
  std::unique_ptr<Configuration> read_;
};

void Reading::Run() {
  if (c_.ReadLockout) return;
  try {
    if (CheckRadioPassword(link_, 0) == 1) return;
    while (Attempt() == Outcome::Retry) {
    }
  } catch (const platform::Condition& condition) {
    EndOnCondition(condition);
  }
}

Reading::Outcome Reading::Attempt() {
  link_.QueryByte(kModelByteAddress);
  const std::optional<char> model = AnswerDigit(c_.ScratchText);
  status_ = TransferStatus::Ok;
  read_ = std::make_unique<Configuration>(c_);
  window_.Open("Reading data from QV472R", kStatusWidth);

  if (model == '7') {
    std::string digits;
    status_ = link_.ReadBlock(kIdentBlockAddress, digits);
    if (status_ == TransferStatus::Ok) read_->SerialNumber = SerialNumberFromIdent(digits);
  } else {
    // Nothing is asked of another radio; its wait (or Esc) still runs.
    const TransferStatus wait = link_.BlockReplyWait();
    status_ = wait == TransferStatus::Aborted ? TransferStatus::Aborted
              : !model                        ? TransferStatus::Failed
                                              : TransferStatus::ModelMismatch;
  }
  if (status_ != TransferStatus::Ok) {
    window_.Close();
    if (model && *model != '7') {
      model::ShowAlert(
          {.text = "This is not a QV472R radio!|QV472R software can not be used with this model.",
           .frame = {.top = 9, .left = 16, .bottom = 14, .right = 66},
           .buttons = {"Cancel"}});
      return Outcome::Finished;
    }
    if (status_ == TransferStatus::Failed)
      return model::ShowAlert({.text = "Communication failed",
                               .frame = {.top = 6, .left = 28, .bottom = 9, .right = 60},
                               .buttons = {"Cancel", "Retry"}}) == 2
                 ? Outcome::Retry
                 : Outcome::Finished;
    return model::ShowAlert({.text = "Abort saving process",
                             .frame = {.top = 6, .left = 25, .bottom = 9, .right = 55},
                             .buttons = {"Yes", "No"}}) == 2
               ? Outcome::Retry
               : Outcome::Finished;
  }

  if (!ReadImage()) {
    // Esc between two blocks: the read is abandoned and the configuration
    // stays as it was.
    window_.Close();
    platform::Beep();
    return Outcome::Finished;
  }
  window_.Close();
  platform::Beep();
  if (status_ == TransferStatus::Ok) {
    Commit();
    model::ShowAlert({.text = "Successfully read from|QV472R Radio",
                      .frame = {.top = 8, .left = 25, .bottom = 12, .right = 55},
                      .beep = false});
    return Outcome::Finished;
  }
  if (status_ == TransferStatus::Failed)
    return model::ShowAlert({.text = "Communication failed",
                             .frame = {.top = 6, .left = 28, .bottom = 9, .right = 60},
                             .buttons = {"Retry", "Cancel"},
                             .beep = false}) == 1
               ? Outcome::Retry
               : Outcome::Finished;
  return model::ShowAlert({.text = "Abort saving process",
                           .frame = {.top = 6, .left = 25, .bottom = 9, .right = 55},
                           .buttons = {"No", "Yes"},
                           .beep = false}) == 1
             ? Outcome::Retry
             : Outcome::Finished;
}

bool Reading::ReadImage() {
  const ImageReading reading = ReadRadioImage(*read_, *this);
  if (reading.outcome == ImageReading::Outcome::Abandoned) return false;
  // A refused directory shows as any block that failed; which entry and why
  // are for the tests of CheckDirectory.
  if (reading.outcome == ImageReading::Outcome::Refused) status_ = TransferStatus::Failed;
  return true;
}

std::optional<std::string> Reading::Block(int n) {
  window_.Progress(toolkit::PrintMode::Centred, ".... Reading ....");
  std::string digits;
  const TransferStatus step = link_.ReadBlock(BlockAddress(n), digits);
  // A step that failed keeps the read failed whatever follows.
  if (status_ == TransferStatus::Ok) status_ = step;
  window_.Progress(toolkit::PrintMode::Centred, std::string(17, ' '));
  if (status_ != TransferStatus::Ok) return std::nullopt;
  return digits;
}

void Reading::Commit() {
  const Configuration& r = *read_;
  c_.SerialNumber = PrintableText(r.SerialNumber);
  c_.CommonData = r.CommonData;
  c_.SystemTable = r.SystemTable;
  c_.GroupTable = r.GroupTable;
  c_.SystemCount = r.SystemCount;
  c_.GroupCount = r.GroupCount;
  c_.FreeUnits = r.FreeUnits;
  c_.GroupRange = r.GroupRange;
}

void Reading::EndOnCondition(const platform::Condition& condition) {
  status_ = TransferStatus::Failed;
  port_.Close();
  window_.Close();
  const char* text = condition.number() == platform::kDeviceIoError       ? "Device I/O error"
                     : condition.number() == platform::kDeviceUnavailable ? "Device unavailable"
                                                                           : "Cannot continue reading";
  model::ShowAlert(
      {.text = text, .frame = {.top = 6, .left = 35, .bottom = 9, .right = 59}, .buttons = {"Cancel"}});
}

}  // namespace

void ReadRadio(platform::SerialPort& port) { Reading(port).Run(); }

}  // namespace transfer
