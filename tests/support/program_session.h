#pragma once
// The real qv472r run in tmux for end-to-end tests: a scratch start directory
// of its own (the program keeps its files where it starts), a shell around it
// that shows its exit status when it ends, and the reads most tests need.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/tmux.h"

namespace testsupport {

inline constexpr const char* kExitQuestion = "Do you really want to go back to DOS ?";

void Pause(int ms);
std::string ReadBytes(const std::string& path);
// The lines of a text whose every line ends in CR LF; empty when one does not.
std::vector<std::string> CrLfLines(const std::string& bytes);
// length cells of a captured line from the 1-based column: a UTF-8 sequence
// is one cell; a line cut short reads as blanks.
std::string Cells(const std::string& line, int col, int length);
int CellCount(const std::string& utf8);

class ProgramSession : public testing::Test {
 protected:
  static const std::string& Program();

  void SetUp() override;
  void TearDown() override;

  // Starts the program and waits for its main screen; the session is t_.
  Tmux* Start();
  // Ctrl-X, OK at the exit question, exit status 0.
  void ExitWithOk();

  // Screen cells, rows and columns from 1.
  std::string At(int row, int col, int length);
  // Polls until the cells read want; false after timeoutMs.
  bool WaitFor(int row, int col, const std::string& want, int timeoutMs = 5000);
  bool Shows(const std::string& text);
  bool WaitGone(const std::string& text, int timeoutMs = 5000);
  // The ANSI background (40..47, 100..107; 49 the default) of the cell at
  // the 1-based row and column.
  static int BackAt(Tmux& t, int row, int col);
  int BackAt(int row, int col) { return BackAt(*t_, row, col); }
  // The program's process: the shell's child.
  static int ProgramPid(Tmux& t);
  int ProgramPid() { return ProgramPid(*t_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string ReadFile(const std::string& name) const { return ReadBytes(Path(name)); }
  void WriteFile(const std::string& name, const std::string& bytes) const;

  std::string dir_;
  std::unique_ptr<Tmux> t_;
};

}  // namespace testsupport
