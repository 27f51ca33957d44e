/*
 * Feeds raw terminal bytes to InputDecoder and compares the keys, Alt combinations and mouse
 * events that come out. Feed takes the bytes of one read and Tick stands for a poll without input;
 * both are given the time in milliseconds, so the tests move the clock themselves. The decoder
 * keeps state between calls: the start of an unfinished sequence, and a button release held back
 * after its press. Events are turned into short texts and compared as whole lists, so an extra
 * event fails a test as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/input_decoder.h"
#include "platform/keyboard.h"

namespace {

using platform::InputDecoder;
using platform::InputEvent;
namespace key = platform::key;

// unsigned char matters where char is signed: a negative byte would print as more than two hex
// digits and be cut off in buf. Extended(84), a NUL and 0x54, becomes "<00>T".
std::string Hex(const std::string& s) {
  std::string out;
  char buf[8];
  for (unsigned char c : s) {
    if (c >= 0x21 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(buf, sizeof buf, "<%02X>", c);
      out += buf;
    }
  }
  return out;
}

// One event as a short text: the key's bytes, "alt:<scan>" or "mouse:r,c,LR".
std::string Describe(const InputEvent& e) {
  char buf[48];
  switch (e.kind) {
    case InputEvent::Key: return Hex(e.key);
    case InputEvent::AltKey: std::snprintf(buf, sizeof buf, "alt:%02X", e.scan); return buf;
    case InputEvent::Mouse:
      std::snprintf(buf, sizeof buf, "mouse:%d,%d,%s%s", e.row0, e.col0, e.left ? "L" : "-",
                    e.right ? "R" : "-");
      return buf;
  }
  // Reached only if kind holds a value outside the three above.
  return "?";
}

std::vector<std::string> Describe(const std::deque<InputEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(Describe(e));
  return out;
}

// All of bytes in one read, then enough quiet time to settle a trailing ESC.
std::vector<std::string> Decode(const std::string& bytes, InputDecoder decoder = {}) {
  std::deque<InputEvent> out;
  // decoder is a copy, so the caller's own stays as it was. The Tick at 1000 ms is also late
  // enough to let out a held button release.
  decoder.Feed(bytes, 0, out);
  decoder.Tick(1000, out);
  EXPECT_FALSE(decoder.HasPartial()) << Hex(bytes);
  return Describe(out);
}

// Must build the same text as Describe does for an AltKey event.
std::string Alt(int scan) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "alt:%02X", scan);
  return buf;
}

TEST(InputDecoder, KeySequencesToDosKeys) {
  struct Case {
    std::string in;
    std::string want;
  };
  // The number after the semicolon is 1 plus the sum of Shift 1, Alt 2 and Ctrl 4. So 1;5P is
  // Ctrl-F1, code 94, 1;2P is Shift-F1, 84, and 1;3S is Alt-F4, 107. Shift-Up falls back to plain
  // Up.
  const Case cases[] = {
      // cursor keys: normal (CSI) and application (SS3) forms
      {"\x1b[A", key::Up}, {"\x1b[B", key::Down}, {"\x1b[C", key::Right}, {"\x1b[D", key::Left},
      {"\x1bOA", key::Up}, {"\x1bOB", key::Down}, {"\x1bOC", key::Right}, {"\x1bOD", key::Left},
      {"\x1b[H", key::Home}, {"\x1b[F", key::End}, {"\x1bOH", key::Home}, {"\x1bOF", key::End},
      {"\x1b[1~", key::Home}, {"\x1b[4~", key::End}, {"\x1b[7~", key::Home}, {"\x1b[8~", key::End},
      {"\x1b[2~", key::Insert}, {"\x1b[3~", key::Delete},
      {"\x1b[5~", key::PageUp}, {"\x1b[6~", key::PageDown},
      {"\x1b[Z", key::ShiftTab},
      // function keys: SS3 (xterm), VT220 (tmux, rxvt), Linux console
      {"\x1bOP", key::F(1)}, {"\x1bOQ", key::F(2)}, {"\x1bOR", key::F(3)}, {"\x1bOS", key::F(4)},
      {"\x1b[11~", key::F(1)}, {"\x1b[12~", key::F(2)}, {"\x1b[13~", key::F(3)},
      {"\x1b[14~", key::F(4)}, {"\x1b[15~", key::F(5)}, {"\x1b[17~", key::F(6)},
      {"\x1b[18~", key::F(7)}, {"\x1b[19~", key::F(8)}, {"\x1b[20~", key::F(9)},
      {"\x1b[21~", key::F(10)}, {"\x1b[[A", key::F(1)}, {"\x1b[[E", key::F(5)},
      // modifiers where DOS has a code
      {"\x1b[21;5~", key::CtrlF10}, {"\x1b[1;5P", key::Extended(94)}, {"\x1bO5P", key::Extended(94)},
      {"\x1b[1;2P", key::Extended(84)}, {"\x1b[1;3S", key::Extended(107)},
      {"\x1b[1;2A", key::Up}, {"\x1b[1;5D", key::Extended(115)}, {"\x1b[3;5~", key::Extended(147)},
      {"\x1b[21^", key::CtrlF10}, {"\x1b[11$", key::Extended(84)},  // rxvt's Ctrl and Shift
      // plain bytes
      {"\r", key::Enter}, {"\n", key::Enter}, {"\x7f", key::Backspace}, {"\b", key::Backspace},
      {"\t", key::Tab}, {"\x13", key::CtrlS}, {"\x18", key::CtrlX},
      {"a", "a"}, {"Z", "Z"}, {"5", "5"}, {" ", " "}, {"~", "~"}, {"[", "["},
      {"\x1bOM", key::Enter},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Decode(c.in), std::vector<std::string>{Hex(c.want)}) << "input: " << Hex(c.in);
}

TEST(InputDecoder, SeveralKeysInOneReadKeepTheirOrder) {
  EXPECT_EQ(Decode("ab\x1b[Bc\x1bOP\r"),
            (std::vector<std::string>{"a", "b", Hex(key::Down), "c", Hex(key::F(1)), Hex(key::Enter)}));
}

TEST(InputDecoder, EscThenPrintableKeyIsAnAltCombination) {
  struct Case {
    std::string in;
    int scan;
  };
  // Both cases of a letter give the same scan code. Some literals are split because a hex escape
  // takes in whatever hex digits follow: unsplit, \x1b and a would read as the single escape
  // \x1ba.
  const Case cases[] = {
      {"\x1b" "1", 0x78}, {"\x1b" "0", 0x81}, {"\x1bq", 0x10}, {"\x1bQ", 0x10}, {"\x1bp", 0x19},
      {"\x1b" "a", 0x1E}, {"\x1bL", 0x26}, {"\x1bz", 0x2C}, {"\x1bM", 0x32}, {"\x1b-", 0x82},
      {"\x1b=", 0x83}, {"\x1b" "f", 0x21}, {"\x1bx", 0x2D},
      {"\x1bO", 0x18},  // Alt-O: nothing followed the O, so no SS3 sequence
  };
  for (const auto& c : cases)
    EXPECT_EQ(Decode(c.in), std::vector<std::string>{Alt(c.scan)}) << "input: " << Hex(c.in);
}

TEST(InputDecoder, LoneEscWaitsTheDelayThenIsEscape) {
  InputDecoder d;
  std::deque<InputEvent> out;
  // Arriving at 1000, not 0, shows that the delay runs from the byte's arrival.
  d.Feed("\x1b", 1000, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.HasPartial());
  d.Tick(1000 + InputDecoder::kEscDelayMs - 1, out);
  EXPECT_TRUE(out.empty());
  d.Tick(1000 + InputDecoder::kEscDelayMs, out);
  EXPECT_EQ(Describe(out), std::vector<std::string>{Hex(key::Escape)});
  EXPECT_FALSE(d.HasPartial());
}

TEST(InputDecoder, EscAndKeyInSeparateReadsDecidedByTime) {
  struct Case {
    int64_t gapMs;
    std::string second;
    std::vector<std::string> want;
  };
  // The gaps of 49 and 50 lie on either side of the delay, so this table has to change with
  // kEscDelayMs. An arrow key whose ESC comes 80 ms ahead falls apart into Escape, [ and A.
  const Case cases[] = {
      {30, "x", {Alt(0x2D)}},
      {49, "=", {Alt(0x83)}},
      {50, "x", {Hex(key::Escape), "x"}},
      {200, "x", {Hex(key::Escape), "x"}},
      {10, "[A", {Hex(key::Up)}},
      {80, "[A", {Hex(key::Escape), "[", "A"}},
      {10, "\x1b", {Hex(key::Escape), Hex(key::Escape)}},  // Esc twice
      {10, "\r", {Hex(key::Escape), Hex(key::Enter)}},
  };
  for (const auto& c : cases) {
    InputDecoder d;
    std::deque<InputEvent> out;
    d.Feed("\x1b", 0, out);
    // No Tick comes in between, so Feed itself must settle an overdue ESC before it takes the new
    // bytes.
    d.Feed(c.second, c.gapMs, out);
    d.Tick(c.gapMs + 1000, out);
    EXPECT_EQ(Describe(out), c.want) << "gap " << c.gapMs << " then " << Hex(c.second);
  }
}

TEST(InputDecoder, SequenceSplitAcrossReadsIsWaitedFor) {
  InputDecoder d;
  std::deque<InputEvent> out;
  // The three reads join to ESC [ 21;5~, which is Ctrl-F10. Nothing may come out before the ~,
  // since only the final byte completes the key.
  d.Feed("\x1b[2", 0, out);
  d.Feed("1;5", 5, out);
  EXPECT_TRUE(out.empty());
  d.Feed("~", 10, out);
  EXPECT_EQ(Describe(out), std::vector<std::string>{Hex(key::CtrlF10)});
}

TEST(InputDecoder, UnknownSequencesAreSwallowedWhole) {
  struct Case {
    std::string in;
    std::vector<std::string> want;
  };
  // An unknown sequence is skipped up to its final byte, or its tail would arrive as typed keys:
  // ESC [ 99~x must give x, not 99~x. A control byte inside a sequence ends it and still counts as
  // a key.
  const Case cases[] = {
      {"\x1b[99~x", {"x"}},
      {"\x1b[23~\x1b[24~", {}},                  // F11, F12
      {"\x1b[?1;2cq", {"q"}},                    // a device attributes answer
      {"\x1b[200~", {}},                         // bracketed paste
      {"\x1b[1;5;9;9;9Xq", {"q"}},
      {"\x1b[1;6A", {}},                         // Ctrl-Shift-Up
      {"\x1b[25~", {}},                          // unless terminfo says what it is
      {"\x1b[2$x", {Hex(key::Insert), "x"}},      // rxvt Shift-Insert, then a key
      {"\x1b,", {}},                             // Alt + a key without a code here
      {"\x1b[", {}},                             // cut off
      {"\x1b[12", {}},
      {"\x1b[1\ra", {Hex(key::Enter), "a"}},     // broken off by a control byte
      {"\x1bO\r", {Alt(0x18), Hex(key::Enter)}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.in), c.want) << "input: " << Hex(c.in);
}

TEST(InputDecoder, NulAndNonAsciiNeverBecomeKeys) {
  struct Case {
    std::string in;
    std::vector<std::string> want;
  };
  // Strings with a NUL inside are built with a length, since a plain literal would end at it.
  const Case cases[] = {
      {std::string(1, '\0'), {}},
      {"\xc3\xa9", {}},                            // é
      {"a\xe2\x82\xac" "b", {"a", "b"}},            // €
      {"\xf0\x9f\x98\x80", {}},                    // an emoji
      {"\x1b\xc3\xa9", {}},                         // Alt-é
      {std::string("x\0y", 3), {"x", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.in), c.want) << "input: " << Hex(c.in);

  // A character split over two reads.
  InputDecoder d;
  std::deque<InputEvent> out;
  // E2 opens a three-byte UTF-8 character. The decoder must remember that two more bytes are due
  // to drop 82 and AC from the next read and keep the k.
  d.Feed("\xe2", 0, out);
  d.Feed("\x82\xac" "k", 1, out);
  EXPECT_EQ(Describe(out), std::vector<std::string>{"k"});
}

TEST(InputDecoder, TerminfoSequencesAreLearned) {
  InputDecoder d;
  d.AddSequence("\x1b[25~", key::CtrlF10);
  d.AddSequence("\x1b[A", key::Down);  // the terminal's own word wins
  // Decode works on a copy, so d holds no leftovers when the split sequence is fed below.
  EXPECT_EQ(Decode("\x1b[25~", d), std::vector<std::string>{Hex(key::CtrlF10)});
  EXPECT_EQ(Decode("\x1b[A", d), std::vector<std::string>{Hex(key::Down)});

  std::deque<InputEvent> out;
  d.Feed("\x1b[2", 0, out);
  d.Feed("5~", 5, out);
  EXPECT_EQ(Describe(out), std::vector<std::string>{Hex(key::CtrlF10)});
}

TEST(InputDecoder, MouseReports) {
  struct Case {
    std::string in;
    std::vector<std::string> want;
  };
  // Reports name the column before the row and count from 1, so 0;10;5 is row 4, column 9 here.
  // Button 0 is left and 2 right; Alt adds 8 and a move 32. Positions past the page are pulled to
  // its last cell, 24,79. The X10 form adds 32 to each value, so char(35) is 3, a release that
  // doesn't name its button.
  const Case cases[] = {
      // press and release in one read: two events, in order
      {"\x1b[<0;10;5M\x1b[<0;10;5m", {"mouse:4,9,L-", "mouse:4,9,--"}},
      {"\x1b[<2;1;1M\x1b[<2;1;1m", {"mouse:0,0,-R", "mouse:0,0,--"}},
      // dragging with the left button (mode 1002)
      {"\x1b[<0;3;3M\x1b[<32;4;3M\x1b[<32;5;4M\x1b[<0;5;4m",
       {"mouse:2,2,L-", "mouse:2,3,L-", "mouse:3,4,L-", "mouse:3,4,--"}},
      {"\x1b[<64;1;1M\x1b[<65;1;1M", {}},             // the wheel
      {"\x1b[<0;200;100M", {"mouse:24,79,L-"}},        // beyond the page
      {"\x1b[<8;7;2M", {"mouse:1,6,L-"}},              // with Alt held
      {"a\x1b[<0;1;1Mb", {"a", "mouse:0,0,L-", "b"}},
      // X10 form, for terminals without mode 1006
      {std::string("\x1b[M") + char(32) + char(33 + 9) + char(33 + 4) + "\x1b[M" + char(35) +
           char(33 + 9) + char(33 + 4),
       {"mouse:4,9,L-", "mouse:4,9,--"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.in), c.want) << "input: " << Hex(c.in);
}

TEST(InputDecoder, AClickInOneReadIsHeldLongEnoughToBeSeen) {
  const int64_t hold = InputDecoder::kClickHoldMs;
  const std::string press = "\x1b[<0;10;1M", release = "\x1b[<0;10;1m";
  struct Step {
    int64_t atMs;
    std::string bytes;  // "" for a poll without input
    std::vector<std::string> want;
  };
  // What follows a held release waits with it, so the order is kept. In the double click the first
  // release and the second press go out at hold; that press starts a new hold, so its release goes
  // out at 2 * hold.
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"press and release, a key after them",
       {{0, press + release + "k", {"mouse:0,9,L-"}},
        {hold - 1, "", {}},
        {hold, "", {"mouse:0,9,--", "k"}}}},
      {"a release that comes late is not held",
       {{0, press, {"mouse:0,9,L-"}}, {hold, release, {"mouse:0,9,--"}}}},
      {"a release that comes soon after in its own read",
       {{0, press, {"mouse:0,9,L-"}}, {10, release, {}}, {hold, "", {"mouse:0,9,--"}}}},
      {"a double click: the second press is held in its turn",
       {{0, press + release + press + release, {"mouse:0,9,L-"}},
        {hold, "", {"mouse:0,9,--", "mouse:0,9,L-"}},
        {2 * hold - 1, "", {}},
        {2 * hold, "", {"mouse:0,9,--"}}}},
      {"a drag shows its moves at once",
       {{0, press + "\x1b[<32;11;1M" + release, {"mouse:0,9,L-", "mouse:0,10,L-"}},
        {hold, "", {"mouse:0,9,--"}}}},
  };
  for (const auto& c : cases) {
    InputDecoder d;
    for (const auto& step : c.steps) {
      // Fresh for each step, so want lists just what that one call let out, while the decoder
      // keeps its state through the case.
      std::deque<InputEvent> out;
      if (step.bytes.empty())
        d.Tick(step.atMs, out);
      else
        d.Feed(step.bytes, step.atMs, out);
      EXPECT_EQ(Describe(out), step.want) << c.what << " at " << step.atMs << " ms";
    }
    EXPECT_FALSE(d.HasPartial()) << c.what;
  }
}

}  // namespace
