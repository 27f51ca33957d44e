#include "platform/input_decoder.h"

#include <algorithm>
#include <vector>

#include "platform/keyboard.h"
#include "platform/video.h"

namespace platform {

namespace {

constexpr char kEsc = '\x1b';
// A sequence that runs on longer than this without ending is garbage.
constexpr size_t kMaxSequence = 64;

// xterm's modifier parameter is 1 + these bits.
constexpr int kModShift = 1, kModAlt = 2, kModCtrl = 4;

enum class Named { None, Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete };

struct CursorKey {
  Named name;
  int scan;      // DOS scan code, shifted or not (the grey keys ignore Shift)
  int ctrlScan;  // with Ctrl
};

constexpr CursorKey kCursorKeys[] = {
    {Named::Home, 71, 119},  {Named::Up, 72, 141},     {Named::PageUp, 73, 132},
    {Named::Left, 75, 115},  {Named::Right, 77, 116},  {Named::End, 79, 117},
    {Named::Down, 80, 145},  {Named::PageDown, 81, 118}, {Named::Insert, 82, 146},
    {Named::Delete, 83, 147},
};

// DOS key for a cursor key with xterm modifiers; "" when DOS had none we use.
std::string CursorKeyString(Named name, int mods) {
  for (const auto& k : kCursorKeys) {
    if (k.name != name) continue;
    if ((mods & ~kModShift) == 0) return key::Extended(k.scan);
    if (mods == kModCtrl) return key::Extended(k.ctrlScan);
    return "";
  }
  return "";
}

// F1..F10 with modifiers: plain 59.., Shift 84.., Ctrl 94.. (Ctrl-F10 103), Alt 104..
std::string FunctionKeyString(int n, int mods) {
  if (n < 1 || n > 10) return "";
  switch (mods) {
    case 0: return key::Extended(58 + n);
    case kModShift: return key::Extended(83 + n);
    case kModCtrl: return key::Extended(93 + n);
    case kModAlt: return key::Extended(103 + n);
    default: return "";
  }
}

// The numbers of "1;5" style parameters; empty fields read as missing (-1).
std::vector<int> Params(std::string_view p) {
  std::vector<int> out;
  int value = -1;
  for (char c : p) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 100000) value = 100000;
    } else if (c == ';') {
      out.push_back(value);
      value = -1;
    } else {
      return {};  // private markers and the like: not a key
    }
  }
  out.push_back(value);
  return out;
}

// The modifier bits of an xterm modifier parameter (absent = none).
int Modifiers(const std::vector<int>& p, size_t index) {
  if (index >= p.size() || p[index] < 2) return 0;
  return (p[index] - 1) & 0x07;
}

// The key of a CSI/SS3 final byte that names a key without a number.
std::string LetterKey(char final, int mods) {
  switch (final) {
    case 'A': return CursorKeyString(Named::Up, mods);
    case 'B': return CursorKeyString(Named::Down, mods);
    case 'C': return CursorKeyString(Named::Right, mods);
    case 'D': return CursorKeyString(Named::Left, mods);
    case 'H': return CursorKeyString(Named::Home, mods);
    case 'F': return CursorKeyString(Named::End, mods);
    case 'P': return FunctionKeyString(1, mods);
    case 'Q': return FunctionKeyString(2, mods);
    case 'R': return FunctionKeyString(3, mods);
    case 'S': return FunctionKeyString(4, mods);
    case 'Z': return mods == 0 || mods == kModShift ? key::ShiftTab : "";
    default: return "";
  }
}

// The key of "CSI n ~" (VT220 style).
std::string TildeKey(int n, int mods) {
  switch (n) {
    case 1: case 7: return CursorKeyString(Named::Home, mods);
    case 2: return CursorKeyString(Named::Insert, mods);
    case 3: return CursorKeyString(Named::Delete, mods);
    case 4: case 8: return CursorKeyString(Named::End, mods);
    case 5: return CursorKeyString(Named::PageUp, mods);
    case 6: return CursorKeyString(Named::PageDown, mods);
    case 11: case 12: case 13: case 14: case 15: return FunctionKeyString(n - 10, mods);
    case 17: case 18: case 19: case 20: case 21: return FunctionKeyString(n - 11, mods);
    default: return "";
  }
}

void EmitKey(const std::string& k, std::deque<InputEvent>& out) {
  if (k.empty()) return;
  InputEvent e;
  e.kind = InputEvent::Key;
  e.key = k;
  out.push_back(std::move(e));
}

bool IsFinal(char c) { return c >= 0x40 && c <= 0x7E; }
bool IsParam(char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediate(char c) { return c >= 0x20 && c <= 0x2F; }

}  // namespace

InputDecoder::InputDecoder() {
  // The Linux console's F1..F5, which follow no general rule.
  for (int n = 1; n <= 5; ++n)
    sequences_[std::string("\x1b[[") + static_cast<char>('A' + n - 1)] = key::F(n);
}

void InputDecoder::AddSequence(std::string bytes, std::string dosKey) {
  if (bytes.size() < 2 || bytes[0] != kEsc || dosKey.empty()) return;
  sequences_[std::move(bytes)] = std::move(dosKey);
}

void InputDecoder::Feed(std::string_view bytes, int64_t nowMs, std::deque<InputEvent>& out) {
  // What waited too long is settled before the new bytes join it.
  Tick(nowMs, out);
  if (buffer_.empty()) bufferSince_ = nowMs;
  buffer_.append(bytes);
  Drain(false, nowMs, out);
}

void InputDecoder::Tick(int64_t nowMs, std::deque<InputEvent>& out) {
  if (!held_.empty() && nowMs >= heldUntil_) {
    std::deque<InputEvent> due;
    due.swap(held_);
    Release(due, nowMs, out);
  }
  if (!buffer_.empty() && nowMs - bufferSince_ >= kEscDelayMs) Drain(true, nowMs, out);
}

int64_t InputDecoder::DueMs() const {
  int64_t due = INT64_MAX;
  if (!held_.empty()) due = heldUntil_;
  if (!buffer_.empty()) due = std::min(due, bufferSince_ + kEscDelayMs);
  return due;
}

void InputDecoder::Drain(bool timedOut, int64_t nowMs, std::deque<InputEvent>& out) {
  bool used = false;
  std::deque<InputEvent> decoded;
  while (!buffer_.empty()) {
    size_t n = DecodeOne(timedOut, decoded);
    if (n == 0) break;
    buffer_.erase(0, std::min(n, buffer_.size()));
    used = true;
  }
  if (used && !buffer_.empty()) bufferSince_ = nowMs;
  Release(decoded, nowMs, out);
}

void InputDecoder::Release(std::deque<InputEvent>& events, int64_t nowMs, std::deque<InputEvent>& out) {
  for (auto& e : events) {
    if (!held_.empty()) {
      held_.push_back(std::move(e));
      continue;
    }
    if (e.kind == InputEvent::Mouse) {
      bool released = (givenLeft_ && !e.left) || (givenRight_ && !e.right);
      if (released && nowMs - pressMs_ < kClickHoldMs) {
        heldUntil_ = pressMs_ + kClickHoldMs;
        held_.push_back(std::move(e));
        continue;
      }
      if ((e.left && !givenLeft_) || (e.right && !givenRight_)) pressMs_ = nowMs;
      givenLeft_ = e.left;
      givenRight_ = e.right;
    }
    out.push_back(std::move(e));
  }
}

size_t InputDecoder::DecodeOne(bool timedOut, std::deque<InputEvent>& out) {
  const unsigned char b = static_cast<unsigned char>(buffer_[0]);
  if (b != kEsc) {
    if (b == 0 || b >= 0x80) return 1;  // NUL, and every byte of a UTF-8 character
    if (b == 0x08 || b == 0x7F) {
      EmitKey(key::Backspace, out);
    } else if (b == '\r' || b == '\n') {
      EmitKey(key::Enter, out);
    } else {
      EmitKey(std::string(1, static_cast<char>(b)), out);  // Tab, Ctrl-S, Ctrl-X, text...
    }
    return 1;
  }

  if (buffer_.size() == 1) {
    if (!timedOut) return 0;
    EmitKey(key::Escape, out);
    return 1;
  }

  // This terminal's own sequences first (terminfo), the longest that fits.
  size_t best = 0;
  const std::string* bestKey = nullptr;
  bool longerMayCome = false;
  for (const auto& [seq, k] : sequences_) {
    if (buffer_.compare(0, seq.size(), seq) == 0 && seq.size() > best) {
      best = seq.size();
      bestKey = &k;
    } else if (seq.size() > buffer_.size() && seq.compare(0, buffer_.size(), buffer_) == 0) {
      longerMayCome = true;
    }
  }
  if (longerMayCome && !timedOut) return 0;
  if (bestKey) {
    EmitKey(*bestKey, out);
    return best;
  }

  const char c = buffer_[1];
  if (c == '[') return DecodeCsi(timedOut, out);
  if (c == 'O') return DecodeSs3(timedOut, out);
  if (c == kEsc) {
    // Esc pressed twice, or Esc before a sequence: the first is Escape.
    EmitKey(key::Escape, out);
    return 1;
  }
  std::string alt = key::Alt(c);
  if (!alt.empty()) {
    InputEvent e;
    e.kind = InputEvent::AltKey;
    e.scan = static_cast<uint8_t>(alt[1]);
    out.push_back(std::move(e));
    return 2;
  }
  // An Alt combination DOS gave no code we use; with a non-ASCII character
  // only the ESC goes here, the character's bytes are dropped next.
  if (c >= 0x20 && c < 0x7F) return 2;
  if (static_cast<unsigned char>(c) >= 0x80) return 1;
  // Esc, then a control key (Enter, Tab...) right after it.
  EmitKey(key::Escape, out);
  return 1;
}

size_t InputDecoder::DecodeCsi(bool timedOut, std::deque<InputEvent>& out) {
  const size_t n = buffer_.size();
  size_t i = 2;
  if (i < n && buffer_[i] == '[') {
    // Linux console "ESC [ [ x" not known above: one more byte ends it.
    if (n < 4) return timedOut ? n : 0;
    return 4;
  }
  const size_t paramStart = i;
  while (i < n && IsParam(buffer_[i])) ++i;
  const size_t paramEnd = i;
  // rxvt ends "CSI n" with "$" for Shift, an intermediate byte elsewhere.
  const bool rxvtShift =
      i < n && buffer_[i] == '$' && i > paramStart &&
      std::all_of(buffer_.begin() + paramStart, buffer_.begin() + i, [](char c) { return c >= '0' && c <= '9'; });
  if (!rxvtShift)
    while (i < n && IsIntermediate(buffer_[i])) ++i;
  if (i == n) {
    if (timedOut || n > kMaxSequence) return n;  // cut off: drop it whole
    return 0;
  }
  const char final = buffer_[i];
  if (!IsFinal(final) && !rxvtShift) return i;  // broken off by a control byte, which starts anew
  const size_t length = i + 1;
  const std::string_view params(buffer_.data() + paramStart, paramEnd - paramStart);
  const bool intermediates = paramEnd != i;

  // X10 mouse report: "ESC [ M" and three bytes (terminals without mode 1006).
  if (final == 'M' && params.empty() && !intermediates) {
    if (n < length + 3) return timedOut ? n : 0;
    int cb = static_cast<unsigned char>(buffer_[length]) - 32;
    int col0 = static_cast<unsigned char>(buffer_[length + 1]) - 33;
    int row0 = static_cast<unsigned char>(buffer_[length + 2]) - 33;
    if (!(cb & 64)) {  // not the wheel
      if (!(cb & 32)) {
        switch (cb & 3) {
          case 0: left_ = true; break;
          case 2: right_ = true; break;
          case 3: left_ = right_ = false; break;  // a release does not say which
          default: break;
        }
      }
      Mouse(row0, col0, out);
    }
    return length + 3;
  }

  // SGR mouse report (mode 1006): "ESC [ < b ; x ; y M" press or motion, "m" release.
  if (!params.empty() && params[0] == '<' && (final == 'M' || final == 'm') && !intermediates) {
    std::vector<int> p = Params(params.substr(1));
    if (p.size() != 3 || p[0] < 0 || p[1] < 1 || p[2] < 1) return length;
    int cb = p[0];
    if (cb & 64) return length;  // wheel
    if (!(cb & 32)) {  // a button changed (motion leaves them as they are)
      bool down = final == 'M';
      switch (cb & 3) {
        case 0: left_ = down; break;
        case 2: right_ = down; break;
        default: break;
      }
    }
    Mouse(p[2] - 1, p[1] - 1, out);
    return length;
  }

  if (intermediates) return length;
  std::vector<int> p = Params(params);
  if (p.empty()) return length;  // private sequences ("?", "<", ">"...)
  if (final == '~') {
    EmitKey(TildeKey(p[0], Modifiers(p, 1)), out);
  } else if ((final == '^' || final == '$') && p.size() == 1) {
    EmitKey(TildeKey(p[0], final == '^' ? kModCtrl : kModShift), out);  // rxvt
  } else if (p.size() <= 2 && p[0] <= 1) {
    // "ESC [ A", "ESC [ 1 ; 5 P"
    EmitKey(LetterKey(final, Modifiers(p, 1)), out);
  }
  return length;
}

size_t InputDecoder::DecodeSs3(bool timedOut, std::deque<InputEvent>& out) {
  const size_t n = buffer_.size();
  auto altO = [&] {
    InputEvent e;
    e.kind = InputEvent::AltKey;
    e.scan = static_cast<uint8_t>(key::Alt('O')[1]);
    out.push_back(std::move(e));
    return size_t{2};
  };
  if (n == 2) return timedOut ? altO() : 0;
  size_t i = 2;
  while (i < n && IsParam(buffer_[i])) ++i;
  if (i == n) {
    if (timedOut || n > kMaxSequence) return n;
    return 0;
  }
  const char final = buffer_[i];
  if (!IsFinal(final)) {
    // ESC O and then no sequence: Alt-O, followed by whatever came.
    if (i == 2) return altO();
    return i;
  }
  // Old xterms put the modifier right after the O: "ESC O 5 P".
  std::vector<int> p = Params(std::string_view(buffer_.data() + 2, i - 2));
  int mods = 0;
  if (p.size() == 1 && p[0] >= 2) mods = Modifiers(p, 0);
  if (p.size() == 2) mods = Modifiers(p, 1);
  if (final == 'M' && mods == 0) {
    EmitKey(key::Enter, out);  // keypad Enter in application mode
  } else {
    EmitKey(LetterKey(final, mods), out);
  }
  return i + 1;
}

void InputDecoder::Mouse(int row0, int col0, std::deque<InputEvent>& out) {
  InputEvent e;
  e.kind = InputEvent::Mouse;
  e.row0 = std::clamp(row0, 0, kScreenRows - 1);
  e.col0 = std::clamp(col0, 0, kScreenCols - 1);
  e.left = left_;
  e.right = right_;
  out.push_back(std::move(e));
}

}  // namespace platform
