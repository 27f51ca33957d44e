// radiosim: a QV472R in programming mode on a pseudo-terminal, for the tests.
//
// radiosim --help tells the options. Prints the slave path on the first line
// of its output, then plays the radio until SIGTERM, SIGINT or SIGHUP, or
// until it hangs up. The memory file (2048 bytes)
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

// One line per option.
const char kHelp[] =
    "usage: radiosim [OPTION]...\n"
    "Plays a QV472R in its programming mode on a pseudo-terminal; prints the\n"
    "terminal's path, then answers until SIGTERM, SIGINT or SIGHUP.\n"
    "\n"
    "  --link NAME          make NAME (e.g. COM1) a link to the terminal; removed when radiosim ends\n"
    "  --memory FILE        the radio's 2048 bytes: loaded when FILE exists, saved after every write\n"
    "                       and at the end, so FILE keeps what --model and --feature wrote\n"
    "  --model HH           set the model byte (001F) to hex HH\n"
    "  --feature HH         set the feature byte (0018) to hex HH\n"
    "  --silent             neither echo nor answer: a radio that is switched off\n"
    "  --no-echo            answer without echoing the command line first\n"
    "  --delivery HOW       how echo and answer leave: separate (two writes), together (one), bytes (a byte each)\n"
    "  --delay MS           wait MS milliseconds before each answer (the echo goes at once)\n"
    "  --pace               send at the real 9600-baud rate\n"
    "  --nak-block N        refuse (NAK) the N-th block written, from 1, and keep nothing of it\n"
    "  --nak-handshake N    refuse (NAK) the N-th write handshake\n"
    "  --garbage            answer with junk of the right length\n"
    "  --truncate N         cut the last N bytes off every answer (the CR first)\n"
    "  --hangup-after N     close the line after answering the N-th command\n"
    "  --adjustment         play the adjustment mode, for 472TUNE, instead\n"
    "  --echo-only          (adjustment) echo the control commands without an ACK\n"
    "  --level HH|none      (adjustment) the level the radio reports, or no answer to the reading\n"
    "  --state FILE         (adjustment) write what the radio does to FILE after every line\n"
    "  --help               show this and end\n";

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr, "radiosim: %s\n%s", why, kHelp);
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
    if (a == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    else if (a == "--memory") memoryFile = value();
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
    // Every way out ends the line's loop, so the link is removed: a closed
    // terminal (SIGHUP) must not leave COM1 pointing at a freed pty.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);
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
