#include "platform/program.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "platform/condition.h"
#include "platform/machine.h"

namespace platform {

namespace {

std::vector<std::function<void()>>& Hooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

std::atomic<bool> hooksRan{false};

void RunExitHooks() {
  if (hooksRan.exchange(true)) return;
  for (auto& hook : Hooks()) {
    try {
      hook();
    } catch (...) {
      // Nothing may stop the way out.
    }
  }
}

// Waits for one key after an error message, as DOS did; not when nobody can type.
void WaitForAnyKey() {
  if (!isatty(STDIN_FILENO)) return;
  std::fputs("Press any key to end the program.", stderr);
  std::fflush(stderr);
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios t = saved;
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcflush(STDIN_FILENO, TCIFLUSH);  // typed-ahead keys must not skip the message
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
  char c;
  while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  std::fputs("\n", stderr);
}

[[noreturn]] void EndWithMessage(const std::string& message) {
  RunExitHooks();
  RestoreConsole();
  std::fprintf(stderr, "\n%s\n", message.c_str());
  WaitForAnyKey();
  std::exit(255);
}

// An end held by EndHeld: its signal, 0 for a terminal lost without one.
volatile sig_atomic_t holdingEnd = 0;
volatile sig_atomic_t endHeld = 0;
volatile sig_atomic_t heldSignal = 0;
volatile sig_atomic_t endUrged = 0;
int ignoringSuspends = 0;

// SIGTERM, SIGHUP, SIGINT: the usual way out, then the default action.
void OnEndSignal(int sig) {
  if (holdingEnd > 0) {
    // An interrupt, or a second request to terminate, asks for a stop as
    // Esc would; a hang-up only repeats what the terminal already said.
    if (sig == SIGINT || (sig == SIGTERM && endHeld)) endUrged = 1;
    if (!endHeld) {
      heldSignal = sig;
      endHeld = 1;
    }
    return;
  }
  RunExitHooks();
  RestoreConsole();
  signal(sig, SIG_DFL);
  raise(sig);  // delivered when the handler returns
}

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousCrashAction[NSIG];

// A crash: give the terminal back, then let what was there before (the
// default, or a sanitizer's report) deal with the signal.
void OnCrashSignal(int sig, siginfo_t* info, void*) {
  RestoreConsole();
  sigaction(sig, &previousCrashAction[sig], nullptr);
  // A fault raised by the processor comes again on return; a sent one is sent again.
  if (!info || info->si_code <= 0) raise(sig);
}

}  // namespace

void AddExitHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

namespace {
std::vector<std::function<void()>>& SuspendHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

void AddSuspendHook(std::function<void()> hook) { SuspendHooks().push_back(std::move(hook)); }

void RunSuspendHooks() {
  for (auto& hook : SuspendHooks()) {
    try {
      hook();
    } catch (...) {
      // The program stops all the same.
    }
  }
}

void RestoreConsole() {
  Machine& m = TheMachine();
  if (m.console) m.console->Restore();
}

void InstallRestoreHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Hooks();  // built before the exit handler is registered, so it outlives it

  std::atexit([] { RestoreConsole(); });

  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (sig != SIGTERM && old.sa_handler == SIG_IGN) continue;  // nohup and the like
    struct sigaction sa {};
    sa.sa_handler = OnEndSignal;
    sigemptyset(&sa.sa_mask);
    for (int other : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&sa.sa_mask, other);
    sigaction(sig, &sa, nullptr);
  }
  for (int sig : kCrashSignals) {
    struct sigaction sa {};
    sa.sa_sigaction = OnCrashSignal;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, &previousCrashAction[sig]);
  }
}

EndHeld::EndHeld() { holdingEnd = holdingEnd + 1; }

EndHeld::~EndHeld() {
  holdingEnd = holdingEnd - 1;
  if (holdingEnd > 0 || !endHeld) return;
  const int sig = heldSignal;
  RunExitHooks();
  RestoreConsole();
  if (sig != 0) {
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
  }
  ExitProgram(1);  // a lost terminal without a hang-up signal
}

bool EndPending() { return endHeld != 0; }

bool EndUrged() { return endUrged != 0; }

bool HoldEndForLostTerminal() {
  if (holdingEnd <= 0) return false;
  if (!endHeld) {
    heldSignal = 0;
    endHeld = 1;
  }
  return true;
}

SuspendsIgnored::SuspendsIgnored() { ++ignoringSuspends; }

SuspendsIgnored::~SuspendsIgnored() { --ignoringSuspends; }

bool SuspendsAreIgnored() { return ignoringSuspends > 0; }

void RunProgram(const std::function<void()>& body) {
  try {
    body();
  } catch (const Condition& c) {
    EndWithMessage(DescribeUnhandled(c));
  } catch (const std::exception& e) {
    EndWithMessage(std::string("Internal error: ") + e.what());
  }
  ExitProgram(0);
}

void ExitProgram(int code) {
  RunExitHooks();
  RestoreConsole();
  std::exit(code);
}

}  // namespace platform
