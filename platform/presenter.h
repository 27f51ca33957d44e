#pragma once
// What the terminal shows, remembered, so that each frame sends only the
// cells that changed. Pure: it yields a list of changes; the terminal
// backend applies them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

namespace platform {

// Consecutive changed cells of one row that share an attribute.
struct CellRun {
  int row0 = 0, col0 = 0;
  uint8_t attr = 0x07;
  std::string chars;  // character bytes (code page 437), one per cell
};

struct CursorState {
  int row0 = 0, col0 = 0;
  bool visible = true;
  bool block = false;  // a block cursor (insert mode); else the underline
  bool operator==(const CursorState&) const = default;
};

struct Frame {
  std::vector<CellRun> runs;
  bool cursorChanged = false;  // shown/hidden, place or shape differ
  CursorState cursor;          // always the page's cursor (drawing moves the terminal's)
  bool Empty() const { return runs.empty() && !cursorChanged; }
};

class Presenter {
 public:
  Presenter() { Invalidate(); }

  // The changes that bring the terminal from what it shows to page, which it
  // then shows.
  Frame Update(const VideoPage& page);

  // Forgets what the terminal shows (after a resize or a notice drew over
  // it): the next Update repaints every cell and the cursor.
  void Invalidate();

  // The cursor as the terminal should show it for a page.
  static CursorState CursorOf(const VideoPage& page);

 private:
  std::array<uint8_t, kPageBytes> shown_{};
  std::array<bool, kScreenRows * kScreenCols> known_{};
  CursorState cursor_;
  bool cursorKnown_ = false;
};

}  // namespace platform
