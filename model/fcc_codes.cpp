#include "model/fcc_codes.h"

#include <cmath>

namespace model {
namespace {

// Frequencies in units of 100 Hz, so every code is exact.
constexpr long kFirstReceive = 8510125;
constexpr long kRaster = 250;
constexpr long kDuplexOffset = 450000;

std::string Megahertz(long units) {
  std::string frac = std::to_string(units % 10000);
  frac.insert(0, 4 - frac.size(), '0');
  return " " + std::to_string(units / 10000) + "." + frac;
}

// The number at the front of a text, read as the original's VAL read it:
// blanks anywhere are skipped, digits with one decimal point are taken, the
// first other character ends the number.
double LeadingValue(std::string_view text) {
  double value = 0, scale = 0;
  for (char ch : text) {
    if (ch == ' ') continue;
    if (ch == '.' && scale == 0) {
      scale = 1;
      continue;
    }
    if (ch < '0' || ch > '9') break;
    if (scale == 0) {
      value = value * 10 + (ch - '0');
    } else {
      scale /= 10;
      value += scale * (ch - '0');
    }
  }
  return value;
}

// Characters from the 1-based position, as many as there are.
std::string_view Mid(std::string_view text, std::size_t position, std::size_t length) {
  if (position > text.size()) return {};
  return text.substr(position - 1, length);
}

}  // namespace

std::string FccFrequencies(long code) {
  const long rx = kFirstReceive + (code - 1) * kRaster;
  return "  " + Megahertz(rx) + "  " + Megahertz(rx - kDuplexOffset);
}

std::string FccCodeEntry(long code) {
  std::string digits = std::to_string(code);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits + FccFrequencies(code);
}

FccFrequencyCheck CheckFccFrequency(std::string_view typed) {
  FccFrequencyCheck result;
  if (typed.empty() || typed[0] != '8') return result;
  // Whole megahertz above 800, to the nearest whole number; tenths of a kHz.
  const double m = std::nearbyint(LeadingValue(Mid(typed, 2, 2)));
  const double f = LeadingValue(Mid(typed, 5, 4));
  if (f > 9875) return result;
  double firstMegahertz = 0;
  if (m >= 51 && m <= 68) {
    result.band = FccBand::Receive;
    firstMegahertz = 51;
  } else if (m >= 6 && m <= 23) {
    result.band = FccBand::Transmit;
    firstMegahertz = 6;
  } else {
    return result;
  }
  int code = 1 + 40 * static_cast<int>(m - firstMegahertz);
  double t = 125;
  for (; f > t; t += 250) ++code;
  if (f != t && f != t - 125) return result;  // off the 12.5 kHz raster
  if (code > kMaxFccCode) return result;
  result.valid = true;
  result.code = code;
  result.border = f == t - 125;
  return result;
}

}  // namespace model
