#include "transfer/reading.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "model/configuration.h"
#include "platform/condition.h"
#include "platform/serial.h"
#include "platform/sound.h"
#include "toolkit/alert_box.h"
#include "toolkit/window_manager.h"
#include "transfer/group_blocks.h"
#include "transfer/password_entry.h"
#include "transfer/programming_link.h"
#include "transfer/radio_image.h"
#include "transfer/system_blocks.h"
#include "transfer/transfer_alerts.h"

namespace transfer {

namespace {

using model::Configuration;

constexpr int kStatusWidth = 24;

class Reading {
 public:
  explicit Reading(platform::SerialPort& port)
      : c_(model::Config()), port_(port), linkPort_(port), link_(linkPort_) {}

  void Run();

 private:
  enum class Outcome { Finished, Retry };

  Outcome Attempt();
  // Blocks 1-12 and the systems with their groups; false when Esc between
  // two blocks abandoned the read.
  bool ReadImage();
  // The read step of block n; its digits when the block came whole.
  std::optional<std::string> ReadStep(int n);
  // Takes the read into the configuration.
  void Commit();

  void EndOnCondition(const platform::Condition& condition);

  Configuration& c_;
  platform::SerialPort& port_;
  SerialLinkPort linkPort_;
  ProgrammingLink link_;
  TransferStatus status_ = TransferStatus::Ok;
  TransferStatusWindow window_;
  bool emptyRadio_ = false;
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
  emptyRadio_ = false;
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
      CentredAlert("This is not a QV472R radio!|QV472R software can not be used with this model.", 9, 16, 14,
                   66, "Cancel");
      return Outcome::Finished;
    }
    if (status_ == TransferStatus::Failed)
      return CentredAlert("Communication failed", 6, 28, 9, 60, "Cancel", "Retry") == 2 ? Outcome::Retry
                                                                                       : Outcome::Finished;
    return CentredAlert("Abort saving process", 6, 25, 9, 55, "Yes", "No") == 2 ? Outcome::Retry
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
    TransferAlert(false, toolkit::AlertStyle::Centred, "Successfully read from|QV472R Radio", 8, 25, 12, 55, "OK");
    return Outcome::Finished;
  }
  if (status_ == TransferStatus::Failed)
    return TransferAlert(false, toolkit::AlertStyle::Centred, "Communication failed", 6, 28, 9, 60, "Retry",
                         "Cancel") == 1
               ? Outcome::Retry
               : Outcome::Finished;
  return TransferAlert(false, toolkit::AlertStyle::Centred, "Abort saving process", 6, 25, 9, 55, "No", "Yes") == 1
             ? Outcome::Retry
             : Outcome::Finished;
}

bool Reading::ReadImage() {
  Configuration& r = *read_;
  std::array<std::string, kDirectoryBlocks> directory;
  for (int n = 1; n < kFirstUnitBlock && status_ == TransferStatus::Ok; ++n) {
    const std::optional<std::string> digits = ReadStep(n);
    if (!digits) break;
    if (n == 1 && digits->compare(0, 4, "FFFF") == 0) {
      // An empty radio.
      r.SystemCount = 0;
      r.GroupCount = 0;
      r.FreeUnits = model::kMemoryBudget;
      r.GroupRange.fill(0);
      r.SystemTable.fill(model::SystemRecord{});
      r.GroupTable.fill(model::GroupRecord{});
      emptyRadio_ = true;
      return true;
    }
    if (n <= kDirectoryBlocks) {
      directory[n - 1] = *digits;
      if (n == kDirectoryBlocks) {
        // A directory this program could not have written is refused whole.
        // The user sees the failure as for any block that failed; which
        // entry and why are for the tests of CheckDirectory.
        if (CheckDirectory(directory)) {
          status_ = TransferStatus::Failed;
          break;
        }
        DecodeDirectory(r, directory);
        for (int g = r.GroupCount + 1; g <= model::kMaxGroups; ++g) r.GroupTable[g] = model::GroupRecord{};
      }
    } else if (n == kCommonBlock) {
      DecodeCommonBlock(r, *digits);
    } else if (n == kAniBlock) {
      DecodeAniBlock(r, *digits);
    } else {
      DecodeDtmfBlock(r, n - kFirstDtmfBlock, *digits);
    }
    if (EscPressed()) return false;
  }

  // The unit blocks in the order programming writes them: each system's
  // SystemBlocks, then its GroupBlocks, with a look for Esc after each run
  // (after the groups too when the range is set but empty). Once a block has
  // failed, the read has failed: nothing more is asked.
  const UnitAllocation units = AllocateUnits(r);
  std::size_t next = 0;
  for (int s = 1; s <= r.SystemCount && status_ == TransferStatus::Ok; ++s) {
    for (const UnitBlock::Kind kind : {UnitBlock::System, UnitBlock::Group}) {
      if (kind == UnitBlock::Group && !HasGroupRange(r, s)) continue;
      for (; next < units.blocks.size() && units.blocks[next].system == s && units.blocks[next].kind == kind &&
             status_ == TransferStatus::Ok;
           ++next) {
        const UnitBlock& u = units.blocks[next];
        const std::optional<std::string> digits = ReadStep(u.block);
        if (!digits) continue;
        if (kind == UnitBlock::System)
          DecodeSystemBlock(r.SystemTable[s], u.index, *digits);
        else
          DecodeGroupBlock(r, s, u.index, *digits);
      }
      if (status_ != TransferStatus::Ok) break;
      if (EscPressed()) return false;
    }
  }

  if (status_ == TransferStatus::Ok) {
    const std::optional<std::string> digits = ReadStep(kGroupMemoryBlock);
    if (digits) DecodeGroupMemoryBlock(r, *digits);
  }
  return true;
}

std::optional<std::string> Reading::ReadStep(int n) {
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
  Configuration& r = *read_;
  // What came from the radio reaches the screen, the reports and the files
  // as printable characters only.
  for (model::SystemRecord& s : r.SystemTable) s.systemTag = PrintableText(s.systemTag.view());
  for (model::GroupRecord& g : r.GroupTable) g.groupTag = PrintableText(g.groupTag.view());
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
  CentredAlert(text, 6, 35, 9, 59, "Cancel");
}

}  // namespace

void ReadRadio(platform::SerialPort& port) { Reading(port).Run(); }

}  // namespace transfer
