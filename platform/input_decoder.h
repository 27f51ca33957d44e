#pragma once
// Terminal bytes to DOS keys, Alt combinations and mouse events: a pure
// function of the bytes and an injected clock, so "Esc alone" versus
// "Esc then a key" is decided by time, testably.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace platform {

class InputDecoder {
 public:
  // A lone ESC becomes the Escape key once this long has passed without more bytes.
  static constexpr int kEscDelayMs = 50;
  // A button is reported held at least this long: a press and its release
  // that come in one read (injected, or batched by a slow link) are still a
  // click a program polling the button sees held. What follows the release
  // waits behind it.
  static constexpr int kClickHoldMs = 50;

  // Knows the common xterm, tmux and Linux console sequences from the start.
  InputDecoder();

  // Teaches the decoder how this terminal sends a key (from terminfo).
  // bytes must start with ESC; it takes precedence over the built-in forms.
  void AddSequence(std::string bytes, std::string dosKey);

  void Feed(std::string_view bytes, int64_t nowMs, std::deque<InputEvent>& out);
  // Completes what time alone completes (a lone ESC, a held release).
  void Tick(int64_t nowMs, std::deque<InputEvent>& out);
  // Bytes or events held back; the caller polls again within kEscDelayMs.
  bool HasPartial() const { return !buffer_.empty() || !held_.empty(); }
  // When Tick completes what is held back; only meaningful with HasPartial().
  int64_t DueMs() const;

 private:
  // Decodes what stands at the start of buffer_; returns the bytes used, 0
  // when more must come. Once timedOut nothing waits any longer.
  size_t DecodeOne(bool timedOut, std::deque<InputEvent>& out);
  size_t DecodeCsi(bool timedOut, std::deque<InputEvent>& out);
  size_t DecodeSs3(bool timedOut, std::deque<InputEvent>& out);
  void Drain(bool timedOut, int64_t nowMs, std::deque<InputEvent>& out);
  // Gives out decoded events, holding back a release that comes too soon.
  void Release(std::deque<InputEvent>& events, int64_t nowMs, std::deque<InputEvent>& out);
  void Mouse(int row0, int col0, std::deque<InputEvent>& out);

  std::string buffer_;
  int64_t bufferSince_ = 0;
  std::map<std::string, std::string> sequences_;  // terminfo's, exact
  bool left_ = false, right_ = false;            // mouse buttons held
  bool givenLeft_ = false, givenRight_ = false;  // ... as last given out
  int64_t pressMs_ = 0;                          // when a press was given out
  std::deque<InputEvent> held_;                  // a release too soon, and what followed
  int64_t heldUntil_ = 0;
};

}  // namespace platform
