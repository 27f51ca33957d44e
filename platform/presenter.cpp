#include "platform/presenter.h"

namespace platform {

void Presenter::Invalidate() {
  known_.fill(false);
  cursorKnown_ = false;
}

CursorState Presenter::CursorOf(const VideoPage& page) {
  CursorState c;
  c.row0 = page.cursorRow0;
  c.col0 = page.cursorCol0;
  // A cursor of four or more scan lines (the tall insert-mode cursor) shows
  // as a block, anything thinner as the underline. A start line past the end
  // line hides it, as on the PC's display controller.
  c.visible = page.cursorVisible && page.cursorStart <= page.cursorEnd &&
              c.row0 >= 0 && c.row0 < kScreenRows && c.col0 >= 0 && c.col0 < kScreenCols;
  c.block = page.cursorEnd - page.cursorStart >= 3;
  return c;
}

Frame Presenter::Update(const VideoPage& page) {
  Frame f;
  for (int r = 0; r < kScreenRows; ++r) {
    CellRun* run = nullptr;
    for (int c = 0; c < kScreenCols; ++c) {
      int cell = r * kScreenCols + c;
      int off = cell * 2;
      uint8_t ch = page.bytes[off], attr = page.bytes[off + 1];
      bool same = known_[cell] && shown_[off] == ch && shown_[off + 1] == attr;
      if (same) {
        run = nullptr;
        continue;
      }
      if (!run || run->attr != attr) {
        f.runs.push_back(CellRun{r, c, attr, {}});
        run = &f.runs.back();
      }
      run->chars += static_cast<char>(ch);
      shown_[off] = ch;
      shown_[off + 1] = attr;
      known_[cell] = true;
    }
  }
  CursorState cursor = CursorOf(page);
  // Where the cursor sits matters only while it is shown.
  bool differs = !cursorKnown_ || cursor.visible != cursor_.visible ||
                 (cursor.visible && !(cursor == cursor_));
  f.cursor = cursor;
  if (differs) {
    f.cursorChanged = true;
    cursor_ = cursor;
    cursorKnown_ = true;
  }
  return f;
}

}  // namespace platform
