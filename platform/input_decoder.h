#pragma once
// Terminal bytes to DOS keys, Alt combinations and mouse events: a pure
// function of the bytes and an injected clock, so "Esc alone" versus
// "Esc then a key" is decided by time, testably.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace platform {

class InputDecoder {
 public:
  // A lone ESC becomes the Escape key once this long has passed without more bytes.
  static constexpr int kEscDelayMs = 50;

  void Feed(std::string_view bytes, int64_t nowMs, std::deque<InputEvent>& out);
  // Completes what time alone completes (a lone ESC).
  void Tick(int64_t nowMs, std::deque<InputEvent>& out);
  // Bytes held back waiting for more; the caller polls again within kEscDelayMs.
  bool HasPartial() const { return !buffer_.empty(); }

 private:
  std::string buffer_;
  int64_t bufferSince_ = 0;
};

}  // namespace platform
