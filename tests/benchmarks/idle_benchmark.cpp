// Not a timed test: what the two programs cost while they wait for a key, and
// what a key costs on the terminal line. Each program runs on a pseudo-terminal
// of its own (80 x 25, TERM=xterm-256color); for each waiting state the
// benchmark prints the wakeups a second and the share of a core over 8 s (also
// with a mouse button held on the menu bar and in a dialog, still, dragged and
// with a key typed), the bytes Esc f sends on the main screen, and in the exit
// question how long a key takes to its first output byte and how many bytes
// Tab and an arrow key that changes nothing send. Tab's bytes stand
// beside those the terminal backend needs for the same two pages drawn one
// after the other. Run it with
//   build/release/tests/idle_benchmark
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/terminal.h"
#include "platform/video.h"
#include "shell/main_program.h"
#include "tests/support/pty_process.h"
#include "tools/adjustment_mode.h"
#include "tools/pty_line.h"
#include "tools/radio_sim.h"

namespace {

using testsupport::PtyProcess;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time and context switches of every thread of a process.
struct Usage {
  double cpuMs = 0;
  long switches = 0;
};
Usage UsageOf(int pid) {
  Usage u;
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream sched(task.path() / "schedstat");
    double ns = 0;
    sched >> ns;
    u.cpuMs += ns / 1e6;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        u.switches += std::atol(line.c_str() + line.find(':') + 1);
  }
  return u;
}

// The wakeups and CPU of kSeconds, while `during` runs (by default it only
// waits).
void MeasureIdle(PtyProcess& p, const char* state, const std::function<void()>& during = nullptr) {
  constexpr int kSeconds = 8;
  p.Settle();
  Usage a = UsageOf(p.Pid());
  const auto end = Clock::now() + std::chrono::seconds(kSeconds);
  if (during) during();
  std::this_thread::sleep_until(end);
  Usage b = UsageOf(p.Pid());
  std::printf("%-26s %7.1f wakeups/s %6.2f%% of a core\n", state,
              static_cast<double>(b.switches - a.switches) / kSeconds, (b.cpuMs - a.cpuMs) / (kSeconds * 10.0));
}

// SGR mouse reports at a 1-based cell: a press, a drag step, a release.
std::string MouseReport(int row, int col, char kind) {
  const int code = kind == 'd' ? 32 : 0;
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         (kind == 'r' ? "m" : "M");
}

// Drags along row `row` for seven of the eight seconds, a step each 20 ms.
void Drag(PtyProcess& p, int row) {
  for (int i = 0; i < 350; ++i) {
    p.Send(MouseReport(row, 2 + i % 30, 'd'));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

struct KeyCost {
  size_t bytes = 0;
  double firstByteMs = -1;
};
KeyCost SendKey(PtyProcess& p, const std::string& key) {
  p.Settle(200);
  size_t mark = p.Size();
  auto sent = Clock::now();
  p.Send(key);
  p.Settle(200);
  KeyCost c;
  c.bytes = p.Size() - mark;
  if (c.bytes > 0) c.firstByteMs = Ms(p.ArrivalOf(mark) - sent);
  return c;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The pages the exit question shows before and after Tab, as the program
// draws them headless: each key goes in once its cue shows and the loop has
// polled a while.
class CuedConsole : public platform::Console {
 public:
  void Present(const platform::VideoPage& page) override { last = page; }
  void PollInput(int, std::deque<platform::InputEvent>& out) override {
    if (++polls < 200) return;
    if (cues.empty()) throw platform::headless::ScriptEnded{};
    if (platform::headless::Dump().find(cues.front().first) == std::string::npos) return;
    pages.push_back(last);
    platform::InputEvent e;
    e.key = cues.front().second;
    out.push_back(e);
    cues.erase(cues.begin());
    polls = 0;
  }
  void Bell() override {}
  bool HasMouse() const override { return true; }
  void Restore() override {}

  std::vector<std::pair<std::string, std::string>> cues;  // (cue, key)
  std::vector<platform::VideoPage> pages;                  // as each key went in
  platform::VideoPage last;
  int polls = 0;
};

std::pair<platform::VideoPage, platform::VideoPage> ExitQuestionPages(const std::string& dir) {
  auto console = std::make_unique<CuedConsole>();
  CuedConsole* c = console.get();
  c->cues = {{"Free Memory", "\x18"}, {"go back to DOS", "\t"}, {"go back to DOS", ""}};
  platform::InstallMachine(std::move(console), platform::MakeRealClock());
  platform::TheMachine().startDir = dir;
  try {
    shell::StartUpMainProgram();
    shell::RunMainLoop();
  } catch (const platform::headless::ScriptEnded&) {
  }
  if (c->pages.size() < 3) {
    std::fprintf(stderr, "the headless run did not reach the exit question\n");
    std::exit(1);
  }
  return {c->pages[1], c->pages[2]};
}

// What the terminal backend sends to go from one page to the other.
size_t BackendBytes(const platform::VideoPage& from, const platform::VideoPage& to) {
  PtyProcess p([&] {
    platform::InstallTerminal();
    char byte;
    platform::Page() = from;
    platform::PresentPage();
    if (read(STDIN_FILENO, &byte, 1) != 1) _exit(1);
    platform::Page() = to;
    platform::PresentPage();
    if (read(STDIN_FILENO, &byte, 1) != 1) _exit(1);
    platform::TheMachine().console->Restore();
    _exit(0);
  });
  p.Settle(500);
  return SendKey(p, "x").bytes;
}

void Qv472r(const std::string& dir) {
  const std::string program = QV_BINARY_DIR "/qv472r";
  PtyProcess p([&] {
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  });
  if (!p.WaitFor("Free Memory")) {
    std::fprintf(stderr, "qv472r did not show its main screen\n");
    return;
  }
  MeasureIdle(p, "qv472r main screen");

  // The menu bar driven by a held button: still, dragged, with a key typed.
  p.Send(MouseReport(1, 3, 'p'));
  MeasureIdle(p, "menu, button held still");
  MeasureIdle(p, "menu, held, dragged", [&] { Drag(p, 1); });
  p.Send("a");
  MeasureIdle(p, "menu, held, a key typed");
  p.Send(MouseReport(20, 40, 'r'));
  p.Settle();
  const KeyCost escF = SendKey(p, "\x1b" "f");
  std::printf("%-26s %7zu bytes\n", "Esc f on the main screen", escF.bytes);
  SendKey(p, "\x1b");
  p.Settle(500);

  size_t mark = p.Size();
  p.Send("\x18");
  if (!p.WaitFor("go back to DOS", mark)) {
    std::fprintf(stderr, "qv472r did not ask before leaving\n");
    return;
  }
  MeasureIdle(p, "qv472r exit question");
  // A button held in a dialog, still and dragged (off every button).
  p.Send(MouseReport(20, 70, 'p'));
  MeasureIdle(p, "dialog, button held still");
  MeasureIdle(p, "dialog, held, dragged", [&] { Drag(p, 22); });
  p.Send(MouseReport(22, 70, 'r'));
  p.Settle();
  const KeyCost firstTab = SendKey(p, "\t");
  std::vector<double> latencies{firstTab.firstByteMs};
  for (int i = 0; i < 20; ++i) latencies.push_back(SendKey(p, "\t").firstByteMs);
  const KeyCost up = SendKey(p, "\x1b[A");
  if (up.bytes > 0) latencies.push_back(up.firstByteMs);
  auto [before, after] = ExitQuestionPages(dir + "/pages");
  const size_t reference = BackendBytes(before, after);
  std::printf("%-26s %7.3f ms median (%zu keys)\n", "key to first byte", Median(latencies), latencies.size());
  std::printf("%-26s %7zu bytes, the backend for the same pages %zu (%+.1f%%)\n", "Tab in the exit question",
              firstTab.bytes, reference,
              100.0 * (static_cast<double>(firstTab.bytes) - static_cast<double>(reference)) /
                  static_cast<double>(std::max<size_t>(reference, 1)));
  std::printf("%-26s %7zu bytes\n", "Up on a button", up.bytes);

  // Tab an odd number of times above: Cancel has the focus.
  mark = p.Size();
  p.Send("\r");
  p.Settle();
  p.Send("\x1b[20~");  // F9
  if (!p.WaitFor("COMMON DATA", mark)) {
    std::fprintf(stderr, "qv472r did not open COMMON DATA\n");
    return;
  }
  MeasureIdle(p, "qv472r COMMON DATA");
}

void Tune(const std::string& dir) {
  tools::RadioSim radio;
  tools::AdjustmentMode mode(radio);
  tools::PtyLine line(radio);
  const std::string program = QV_BINARY_DIR "/472tune";
  PtyProcess p([&] {
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  });
  line.LinkAs(dir + "/COM1");
  line.Start();
  const std::pair<const char*, const char*> answers[] = {
      {"Color or Monochrome", "c"}, {"COM1 or COM2", "1"}, {"connect the radio", "\r"}};
  for (const auto& [cue, key] : answers) {
    if (!p.WaitFor(cue)) {
      std::fprintf(stderr, "472tune did not ask \"%s\"\n", cue);
      return;
    }
    p.Settle(200);
    p.Send(key);
  }
  if (!p.WaitFor("ADJUSTMENT MENU")) {
    std::fprintf(stderr, "472tune did not show its menu\n");
    return;
  }
  MeasureIdle(p, "472tune menu");
  line.Stop();
}

}  // namespace

int main() {
  char tmpl[] = "/tmp/qv-idle-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::string dir = tmpl;
  std::filesystem::create_directory(dir + "/qv");
  std::filesystem::create_directory(dir + "/qv/pages");
  std::filesystem::create_directory(dir + "/tune");
  Qv472r(dir + "/qv");
  Tune(dir + "/tune");
  std::filesystem::remove_all(dir);
}
