// One libFuzzer target: the check of fuzz_checks.h named by QV_FUZZ_TARGET.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/fuzz/targets/fuzz_checks.h"

namespace {

fuzz::Target Chosen() {
  for (const fuzz::Target& t : fuzz::Targets())
    if (std::strcmp(t.name, QV_FUZZ_TARGET) == 0) return t;
  std::fprintf(stderr, "no fuzz check is called %s\n", QV_FUZZ_TARGET);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Looked up once, at the first input; a name that matches no check aborts there with a message.
  static const fuzz::Target target = Chosen();
  const std::string broken = target.check(std::string_view(reinterpret_cast<const char*>(data), size));
  // libFuzzer takes the abort as a crash and keeps the input that led to it, so a broken property
  // is reported like one.
  if (!broken.empty()) {
    std::fprintf(stderr, "%s: %s\n", target.name, broken.c_str());
    std::abort();
  }
  return 0;
}
