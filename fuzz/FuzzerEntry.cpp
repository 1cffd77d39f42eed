#include "FuzzTargets.h"

// QM_FUZZ_TARGET names the target function this fuzzer runs (set by CMake).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QM_FUZZ_TARGET(data, size);
  return 0;
}
