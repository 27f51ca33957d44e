#pragma once
// The adjusting items of the menu: the adjustment screen with its level bar,
// the stepping loop, and the six items.
#include <string>

namespace alignment {

// What AdjustValue sends at each step.
enum class AdjustMode : int {
  TransmitPower = 0,
  ModulationLevel = 1,
  ModulationBalance = 2,
  ToneLevel = 4,
};

void DrawAdjustScreen();
void DrawLevelBar(int value, int max);
void ShowPercent(int value, int max);
void ResetBar(int flag);
// Steps value with Left and Right, sending every step; value changes only on Enter.
void AdjustValue(int& value, int max, AdjustMode mode, int other);

void AdjustTxPower();
void AdjustModulationLevel();
void AdjustModulationBalance();
void AdjustToneDeviation();
void AdjustMicSensitivity();
void AdjustSquelch();

// A level reply to ReadLevel: SOH "52", 2 upper-case hex digits, CR.
bool ParseLevelReply(const std::string& reply, std::string& level);

}  // namespace alignment
