/*
 * Runs the program inside a private tmux session and reads its screen back as text, so that a test
 * can compare single cells. SetUp makes the scratch directory and Start launches the program in
 * it; Start comes before anything that sends keys or reads the screen, since those go through t_.
 * TearDown ends the session before it removes the directory. WaitFor and WaitGone take a fresh
 * capture about every 20 ms until their condition holds or the time is up.
 */
#include "tests/support/program_session.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace testsupport {

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "ab\r\ncd\r\n" gives "ab" and "cd"; "ab\r\ncd" gives nothing at all, as its tail has no CR LF.
// An empty text gives an empty result too, so the result alone does not tell the two apart.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) return {};
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string Cells(const std::string& line, int col, int length) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    // The lead byte tells how long the sequence is: "│" begins with 0xE2, so its three bytes
    // become one cell.
    const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    cells.push_back(line.substr(i, len));
    i += len;
  }
  std::string out;
  // k is the 0-based index of the cell: column 3 and length 3 on "abc" read indexes 2 to 4, giving
  // "c" and two blanks.
  for (int k = col - 1; k < col - 1 + length; ++k)
    out += k >= 0 && k < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(k)] : " ";
  return out;
}

int CellCount(const std::string& utf8) {
  int n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are passed over, so "│a", four bytes long,
  // counts 2.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

const std::string& ProgramSession::Program() {
  static const std::string program = QV_BINARY_DIR "/qv472r";
  return program;
}

void ProgramSession::SetUp() {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(std::filesystem::exists(Program())) << Program() << " is not built";
  // mkdtemp writes the name it chose over the X's, so the template must be a writable array.
  char tmpl[] = "/tmp/qv-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
}

void ProgramSession::TearDown() {
  t_.reset();
  // TearDown runs even when SetUp skipped or failed; dir_ is then still empty and there is nothing
  // to remove.
  if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

// tmux may lose the status of a program that gives its terminal up before it
// has quite ended, so the shell around it prints the status.
Tmux* ProgramSession::Start() {
  // Program() reaches the shell as $0, quoted there so that a path with blanks stays one word. The
  // closing read keeps the shell, and so the status line, on the screen until Enter.
  t_ = std::make_unique<Tmux>(
      std::vector<std::string>{"sh", "-c", "\"$0\"; echo \"exit status $?\"; read x", Program()}, dir_);
  EXPECT_TRUE(t_->Started());
  EXPECT_TRUE(t_->WaitForText("Free Memory: 110", 10000)) << t_->CaptureText();
  EXPECT_TRUE(t_->WaitForText("QV472R", 5000)) << t_->CaptureText();
  return t_.get();
}

void ProgramSession::ExitWithOk() {
  t_->SendKeys({"C-x"});
  ASSERT_TRUE(t_->WaitForText(kExitQuestion, 5000)) << t_->CaptureText();
  t_->SendKeys({"Enter"});
  EXPECT_TRUE(t_->WaitForText("exit status 0", 10000)) << t_->CaptureText();
  // This Enter answers the shell's read; only then does the pane's own process end.
  t_->SendKeys({"Enter"});
  EXPECT_TRUE(t_->WaitForExit(5000));
}

std::string ProgramSession::At(int row, int col, int length) {
  const std::vector<std::string> screen = t_->CaptureScreen();
  return row >= 1 && row <= static_cast<int>(screen.size())
             ? Cells(screen[static_cast<std::size_t>(row - 1)], col, length)
             : std::string();
}

bool ProgramSession::WaitFor(int row, int col, const std::string& want, int timeoutMs) {
  // Only the pauses are counted, not the time the captures take, so the real wait can be longer
  // than timeoutMs.
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    if (At(row, col, CellCount(want)) == want) return true;
    Pause(20);
  }
  return false;
}

bool ProgramSession::Shows(const std::string& text) {
  return t_->CaptureText().find(text) != std::string::npos;
}

bool ProgramSession::WaitGone(const std::string& text, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    if (!Shows(text)) return true;
    Pause(20);
  }
  return false;
}

namespace {

// The ANSI background (40..47, 100..107; 49 the default) of every visible
// cell of a line captured with its colours.
std::vector<int> Backgrounds(const std::string& line) {
  std::vector<int> backs;
  int back = 49;
  for (size_t i = 0; i < line.size();) {
    // A colour holds until the next sequence changes it, and sequences take no cell:
    // "\x1b[44mab\x1b[0mc" gives 44, 44, 49.
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      size_t end = line.find('m', i);
      if (end == std::string::npos) break;
      std::istringstream codes(line.substr(i + 2, end - i - 2));
      for (std::string code; std::getline(codes, code, ';');) {
        // An empty code means 0, so "\x1b[m" resets the background just as "\x1b[0m" does.
        int n = code.empty() ? 0 : std::atoi(code.c_str());
        if (n == 0 || n == 49) back = 49;
        if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) back = n;
      }
      i = end + 1;
      continue;
    }
    // One visible character: a UTF-8 sequence counts once.
    unsigned char c = static_cast<unsigned char>(line[i]);
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    backs.push_back(back);
    i += len;
  }
  return backs;
}

}  // namespace

int ProgramSession::BackAt(Tmux& t, int row, int col) {
  std::istringstream in(t.CaptureWithColours());
  std::string line;
  for (int r = 1; r <= row; ++r) std::getline(in, line);
  std::vector<int> backs = Backgrounds(line);
  // A column past the last captured cell has no entry and reads as the default background.
  return col <= static_cast<int>(backs.size()) ? backs[static_cast<size_t>(col - 1)] : 49;
}

int ProgramSession::ProgramPid(Tmux& t) {
  const std::string shell = std::to_string(t.Pid());
  // The pane's process is the shell, so the program is the first process in the shell's list of
  // children. With no child to read, the result is 0.
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  int pid = 0;
  children >> pid;
  return pid;
}

void ProgramSession::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(Path(name), std::ios::binary) << bytes;
}

}  // namespace testsupport
