#pragma once
// The readers of outside input, each driven by one input of bytes and checked
// for what must hold whatever the bytes are: no crash or sanitizer report (the
// build's part), and what a reader accepts comes back the same once written
// and read again. The libFuzzer targets and the corpus test run the same
// checks.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Each returns "" when every property held, else what broke.
// The bytes of a data file, read as File > Load reads them, and taken on
// through the check before programming and, when it passes, the writer,
// whose every field must then fit.
std::string CheckDataFile(std::string_view bytes);
// The bytes of display.cfg, and of default.def, read as at start-up.
std::string CheckDisplayConfig(std::string_view bytes);
std::string CheckCommonDefaults(std::string_view bytes);
// The bytes of INI472R.DAT, read as RESTORE DEFAULT SETTING reads it.
std::string CheckIniFile(std::string_view bytes);
// A reply to 472TUNE's band block read and level read.
std::string CheckAlignmentReplies(std::string_view bytes);
// A programming-link answer (byte and block), and the first 160 bytes as the
// five directory blocks of a radio.
std::string CheckLinkAnswers(std::string_view bytes);
// The radio's 2048 bytes of memory (a shorter input is padded with FFh):
// read, written back and read again, it gives the same configuration.
std::string CheckRadioImage(std::string_view bytes);
// Terminal bytes in pieces (see the .cpp for how the input is cut).
std::string CheckTerminalInput(std::string_view bytes);

// The 2048 bytes of a radio, all FFh at first, after Transfer > Program has
// written the configuration of this data file into it; "" when the file or
// the check before programming refuses it. For seeds and fixed cases.
std::string RadioMemoryOfDataFile(std::string_view bytes);

struct Target {
  const char* name;  // also the folder of its seeds under tests/fuzz/corpus
  std::string (*check)(std::string_view);
};
const std::vector<Target>& Targets();

}  // namespace fuzz
