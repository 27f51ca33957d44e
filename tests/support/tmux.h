#pragma once
// A program run in a detached tmux session of its own, for end-to-end tests:
// type keys, read the screen as a user sees it, wait for text and for the end.
// Each session has a private server (its own socket in a temporary directory),
// so tests never touch a tmux the user runs.
#include <string>
#include <vector>

namespace testsupport {

// A shell with job control around program, as a user's is: a stop (Ctrl-Z,
// SIGTSTP, SIGSTOP) gives the terminal to the shell, which clears the
// screen, puts its own line mode back (stty sane) and shows "[stopped]";
// Enter then continues the program as fg does. Once the program has ended the
// shell shows "exit status N" and waits for Enter.
std::vector<std::string> UnderJobControlShell(const std::string& program);

// The line settings of a terminal device as stty -a shows them.
std::string LineSettings(const std::string& tty);

class Tmux {
 public:
  // tmux can be run here; tests GTEST_SKIP when not.
  static bool Available();

  // Starts command (command[0] the program, run without a shell) in dir (""
  // = the current directory) on a cols x rows terminal, TERM=xterm-256color,
  // UTF-8. The pane stays after the program ends, for its exit status.
  explicit Tmux(const std::vector<std::string>& command, const std::string& dir = "",
                int cols = 80, int rows = 25);
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  bool Started() const { return started_; }

  // Text typed literally, character by character.
  void SendText(const std::string& text);
  // tmux key names: "Enter", "Escape", "Tab", "BTab", "BSpace", "Up", "Home",
  // "PPage", "IC", "DC", "F1".."F12", "C-x", "C-F10", "M-f" (Esc then f)...
  void SendKeys(const std::vector<std::string>& keys);
  // Bytes as the terminal would send them.
  void SendBytes(const std::string& bytes);
  // A left (or right) click at the 1-based cell, as an xterm SGR mouse report.
  void Click(int row, int col, bool right = false);

  // The screen: one string per row (rows of them), UTF-8, trailing blanks cut.
  std::vector<std::string> CaptureScreen();
  // The same joined by newlines, for messages and searching.
  std::string CaptureText();
  // The screen with the colours and attributes as SGR escape sequences.
  std::string CaptureWithColours();
  // Polls the screen until text shows; false after timeoutMs.
  bool WaitForText(const std::string& text, int timeoutMs = 5000);

  bool IsRunning();
  // Polls until the program has ended; false after timeoutMs.
  bool WaitForExit(int timeoutMs = 5000);
  // The exit code once ended; -1 while running or when a signal ended it.
  int ExitStatus();
  // The signal that ended the program, 0 if none.
  int ExitSignal();
  // The process id of the pane's program.
  int Pid();

  // A tmux format about the pane, e.g. "#{alternate_on}", "#{mouse_any_flag}".
  std::string Query(const std::string& format);

  void Resize(int cols, int rows);
  // Ends the session and its server.
  void Kill();

 private:
  // Runs tmux on this session's server; its standard output, or "" on failure.
  std::string Run(const std::vector<std::string>& args, int* status = nullptr);

  std::string dir_;     // the private directory holding the socket
  std::string socket_;
  bool started_ = false;
  int rows_;
};

}  // namespace testsupport
