// The seed of a test that draws random cases: QUILLMORE_SEED when the environment gives one (to
// replay a failure), else a fresh one. Printed either way, so a failing run says how to replay it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace testing_support {

inline unsigned test_seed() {
  const char* given = std::getenv("QUILLMORE_SEED");
  const unsigned seed = given != nullptr && *given != '\0'
                            ? static_cast<unsigned>(std::stoul(given))
                            : std::random_device{}();
  std::printf("QUILLMORE_SEED=%u\n", seed);
  std::fflush(stdout);
  return seed;
}

}  // namespace testing_support
