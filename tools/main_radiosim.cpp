// radiosim: a QV472R in programming mode on a pseudo-terminal, for the tests.
//
//   radiosim [--memory FILE] [--link NAME] [--model HH] [--feature HH]
//            [--silent] [--no-echo] [--delivery separate|together|bytes]
//            [--delay MS] [--pace] [--nak-block N] [--nak-handshake N]
//            [--garbage] [--truncate N] [--hangup-after N]
//            [--adjustment [--echo-only] [--level HH|none] [--state FILE]]
//
// Prints the slave path on the first line of its output, then plays the radio
// until SIGTERM or SIGINT, or until it hangs up. The memory file (2048 bytes)
// is loaded at the start when it exists and saved after every write.
// --adjustment plays the radio in its adjustment mode (adjustment_mode.h);
// --state names a file that then shows what the radio does after every line.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "tools/adjustment_mode.h"
#include "tools/pty_line.h"
#include "tools/radio_sim.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr, "radiosim: %s\n", why);
  std::fprintf(stderr,
               "usage: radiosim [--memory FILE] [--link NAME] [--model HH] [--feature HH] [--silent]\n"
               "                [--no-echo] [--delivery separate|together|bytes] [--delay MS] [--pace]\n"
               "                [--nak-block N] [--nak-handshake N] [--garbage] [--truncate N]\n"
               "                [--hangup-after N]\n"
               "                [--adjustment [--echo-only] [--level HH|none] [--state FILE]]\n");
  std::exit(2);
}

int Number(const char* text, int base, const char* option) {
  char* end = nullptr;
  long v = std::strtol(text, &end, base);
  if (!*text || *end || v < 0 || v > 0xFFFF) Usage((std::string("bad value for ") + option).c_str());
  return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
  tools::RadioSimOptions options;
  std::string memoryFile, link;
  int model = -1, feature = -1;
  bool adjustment = false;
  tools::AdjustmentModeOptions adjustmentOptions;
  std::string stateFile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage((a + " needs a value").c_str());
      return argv[++i];
    };
    if (a == "--memory") memoryFile = value();
    else if (a == "--link") link = value();
    else if (a == "--model") model = Number(value(), 16, "--model");
    else if (a == "--feature") feature = Number(value(), 16, "--feature");
    else if (a == "--silent") options.silent = true;
    else if (a == "--no-echo") options.echo = false;
    else if (a == "--delivery") {
      const std::string d = value();
      if (d == "separate") options.delivery = tools::RadioSimOptions::Delivery::Separate;
      else if (d == "together") options.delivery = tools::RadioSimOptions::Delivery::Together;
      else if (d == "bytes") options.delivery = tools::RadioSimOptions::Delivery::ByteByByte;
      else Usage("--delivery is separate, together or bytes");
    }
    else if (a == "--delay") options.replyDelayMs = Number(value(), 10, "--delay");
    else if (a == "--pace") options.pace = true;
    else if (a == "--nak-block") options.nakOnBlock = Number(value(), 10, "--nak-block");
    else if (a == "--nak-handshake") options.nakOnHandshake = Number(value(), 10, "--nak-handshake");
    else if (a == "--garbage") options.garbage = true;
    else if (a == "--truncate") options.truncateBy = Number(value(), 10, "--truncate");
    else if (a == "--hangup-after") options.hangUpAfterFrames = Number(value(), 10, "--hangup-after");
    else if (a == "--adjustment") adjustment = true;
    else if (a == "--echo-only") adjustmentOptions.echoOnly = true;
    else if (a == "--level") {
      const std::string v = value();
      if (v == "none") adjustmentOptions.level.reset();
      else adjustmentOptions.level = Number(v.c_str(), 16, "--level");
    }
    else if (a == "--state") stateFile = value();
    else Usage(("unknown option " + a).c_str());
  }
  if (model > 0xFF || feature > 0xFF) Usage("--model and --feature take one byte");

  tools::RadioSim radio(options);
  if (!memoryFile.empty()) {
    radio.LoadMemory(memoryFile);  // a missing file: start from a fresh radio
    radio.SetMemoryFile(memoryFile);
  }
  if (model >= 0) radio.SetModelByte(model);
  if (feature >= 0) radio.SetFeatureByte(feature);
  std::unique_ptr<tools::AdjustmentMode> adjustmentMode;
  if (adjustment) {
    adjustmentMode = std::make_unique<tools::AdjustmentMode>(radio, adjustmentOptions);
    adjustmentMode->SetMemoryFile(memoryFile);
    adjustmentMode->SetStateFile(stateFile);
  }

  try {
    tools::PtyLine line(radio);
    if (!link.empty() && !line.LinkAs(link)) {
      std::fprintf(stderr, "radiosim: cannot link %s: %s\n", link.c_str(), std::strerror(errno));
      return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("%s\n", line.SlavePath().c_str());
    std::fflush(stdout);
    line.Run(g_stop);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "radiosim: %s\n", e.what());
    return 1;
  }
  if (!memoryFile.empty()) radio.SaveMemory(memoryFile);
  return 0;
}
