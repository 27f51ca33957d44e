// The fuzz targets' checks over their seeds and over the inputs that once
// broke a reader, so that a plain test run keeps them mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/fuzz/targets/fuzz_checks.h"

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(QV_SOURCE_DIR) / "tests/fuzz/corpus";

// Binary mode keeps CR, LF and NUL bytes as they are on disk. A file that cannot be opened reads
// as an empty string, not as an error.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An unknown name yields a target whose check returns a message, so a misspelt entry in the case
// table fails its EXPECT_EQ instead of being skipped.
const fuzz::Target& TargetNamed(const std::string& name) {
  for (const fuzz::Target& t : fuzz::Targets())
    if (t.name == name) return t;
  static const fuzz::Target none{"none", [](std::string_view) { return std::string("no such target"); }};
  return none;
}

TEST(FuzzCorpus, EveryTargetHasSeedsAndEverySeedPasses) {
  std::set<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) folders.insert(entry.path().filename());
  for (const fuzz::Target& t : fuzz::Targets()) {
    SCOPED_TRACE(t.name);
    // Each target strikes its own folder off the set, so what is left at the end has no target.
    // This must be an ASSERT, because iterating a missing folder below would throw.
    ASSERT_EQ(folders.erase(t.name), 1u) << "no seed folder";
    int seeds = 0;
    for (const auto& seed : std::filesystem::directory_iterator(kCorpus / t.name)) {
      ++seeds;
      EXPECT_EQ(t.check(Bytes(seed.path())), "") << seed.path();
    }
    EXPECT_GT(seeds, 0);
  }
  // The message is built only on failure, when the set is not empty, so begin() is then valid to
  // read.
  EXPECT_TRUE(folders.empty()) << "a seed folder without a target: " << *folders.begin();
}

// Inputs at the edges of each reader, and those that once broke one.
TEST(FuzzCorpus, FixedCases) {
  const std::string radio = Bytes(std::filesystem::path(QV_SOURCE_DIR) / "tests/shell/data/RADIO.DAT");
  struct Case { const char* target; std::string input; };
  const Case cases[] = {
      {"data_file", ""},
      {"data_file", "QV472RB20\r\n"},
      {"data_file", radio},
      {"data_file", radio.substr(0, radio.size() / 2)},
      {"data_file", std::string(radio).replace(radio.find("FIRE"), 4, "F\x1b\x0cR")},
      {"display_cfg", ""},
      {"display_cfg", "-1 \r\n 2 \r\nC:\\\x1b[2J\r\n"},
      {"display_cfg", " 0 \r\n 1 \r\nC:\\" + std::string(60, 'A') + "\r\n"},
      {"display_cfg", "-1 \r\n 2 \r\n   C:\\A,B  \r\n"},
      {"display_cfg", "99999\r\n-0\r\n\r"},
      {"default_def", ""},
      {"default_def", std::string(40, '\n')},
      {"ini_file", ""},
      {"ini_file", "*\r\n"},
      {"ini_file", std::string(39 * 3, ',') + "*"},
      {"alignment_replies", "TIME OUT"},
      {"alignment_replies", "\x01" "14" + std::string(32, 'f') + "\r"},
      {"alignment_replies", "\x01" "52" "3A\r"},
      {"link_answers", "\x01" "12"},
      {"link_answers", "\x01" "12" "7g\r"},
      {"link_answers", std::string(80, '\0')},
      {"radio_image", ""},
      {"radio_image", std::string(2048, '\0')},
      {"radio_image", fuzz::RadioMemoryOfDataFile(Bytes(kCorpus / "data_file/programmable.dat"))},
      {"terminal_input", "\x00\x00\x1b"},
      {"terminal_input", std::string("\x00\x0f\x1b[<0;300;300M\x1b[<0;1;1m", 18)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(TargetNamed(cases[i].target).check(cases[i].input), "") << cases[i].target << ", case " << i;
}

TEST(FuzzCorpus, AProgrammedDataFileReadsBackFromTheRadioAsItWas) {
  // RADIO.DAT floats to a group its system lacks and has a block decode ID
  // of -1, which the check refuses; the seed is RADIO.DAT without the two.
  const std::string radio = Bytes(kCorpus / "data_file/programmable.dat");
  EXPECT_EQ(fuzz::RadioMemoryOfDataFile(Bytes(std::filesystem::path(QV_SOURCE_DIR) / "tests/shell/data/RADIO.DAT")),
            "");
  const std::string memory = fuzz::RadioMemoryOfDataFile(radio);
  ASSERT_EQ(memory.size(), 2048u);
  EXPECT_NE(memory.substr(0x40, 2), "\xff\xff");  // a directory with systems
  EXPECT_EQ(fuzz::CheckRadioImage(memory), "");
}

}  // namespace
