/*
 * Empties the configuration in memory: ClearConfiguration resets counts, common data and every
 * system and group slot, and ClearAllData puts a question before it and clears four further texts
 * after it. The status line is redrawn after the reset so that it shows the emptied state, and the
 * title block is painted last.
 */
#include "shell/clear_data.h"

#include <string>

#include "model/configuration.h"
#include "model/message_catalogue.h"
#include "model/record_operations.h"
#include "model/reset_tables.h"
#include "shell/main_program.h"
#include "toolkit/screen_primitives.h"

namespace shell {

void ClearConfiguration() {
  model::Configuration& c = model::Config();
  c.CurrentSystem = 1;
  c.CurrentGroup = 1;
  c.FreeUnits = model::kMemoryBudget;
  c.SystemCount = 0;
  c.GroupCount = 0;
  for (auto& range : c.GroupRange) range = 0;

  // The clear values; first digit delay and dial speed differ from the
  // start-up defaults.
  model::CommonDataRecord& d = c.CommonData;
  d.homeSystem = 0;
  d.homeGroup = 0;
  d.systemTagTimer = 1;
  d.alertTone = 1;
  d.reserved = 0;
  d.failsoftAlert = 0;
  d.autoInterconnect = 0;
  d.phoneTimeOutTimer = 0;
  d.scanEnabled = 0;
  d.rxScanResumeDelay = 20;
  d.txScanResumeDelay = 20;
  d.txScanRevert = 0;
  d.scanRevert = 0;
  for (auto& v : d.scanParamA) v = 5;
  for (auto& v : d.scanTiming) v = 5;
  for (auto& m : d.dtmfMemory) m = "";
  d.aniCode = "";
  d.firstDigitDelay = 0;
  d.pttHoldTime = 0;
  d.dialSpeed = 0;

  // The loops run over the full table sizes, because SystemCount and GroupCount are already zero
  // here and would leave the old records in place.
  for (int s = 1; s <= model::kMaxSystems; ++s) model::ResetSystemRecord(s);
  for (int g = 1; g <= model::kMaxGroups; ++g) model::ClearGroupRecord(g);
}

void ClearAllData() {
  const int answer = model::ShowAlert({.text = "Delete all systems ?",
                                       .frame = {.top = 11, .left = 25, .bottom = 14, .right = 55},
                                       .buttons = {"OK", "Cancel"},
                                       .beep = false});
  // Answers count the buttons from 1, so 1 is OK; any other answer leaves everything as it was.
  if (answer != 1) return;

  ClearConfiguration();
  model::UpdateStatusLine();
  model::Configuration& c = model::Config();
  c.IdMessage.clear();
  c.RadioPassword.clear();
  c.TypedPassword.clear();
  c.SerialNumber.clear();

  // The blank rows are as wide as the block, so they wipe whatever stood on rows 19, 22 and 23.
  const std::string blank(kTitleBlockWidth, ' ');
  const std::string rows[] = {blank, TitleMakerLine(), "       QV472R Version 2.9        ", blank, blank};
  int row = 19;
  for (const std::string& text : rows)
    toolkit::PrintAt(row++, kTitleBlockColumn, text, TitleBlockForeground(), TitleBlockBackground());
}

}  // namespace shell
