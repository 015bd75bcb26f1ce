// What the integrity check at start costs on a 10,000-task database, against the rest of
// the native start-up measured in the same run: opening and migrating the database and the
// page's first snapshot (the JSON load_all answers). Prints medians; a measurement, not a test.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "db/bootstrap.h"
#include "fill_database.h"
#include "models/lists.h"
#include "models/snapshot_json.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int ROUNDS = 9;

double median_ms(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

double elapsed_ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

int run(const std::filesystem::path& file) {
  {
    auto conn = db::init_database_file(file);
    if (!conn) return std::fprintf(stderr, "%s\n", conn.error().c_str()), 1;
    if (auto ids = bench::fill_database(*conn); !ids) {
      return std::fprintf(stderr, "fill failed: %s\n", ids.error().c_str()), 1;
    }
  }
  std::vector<double> startups, checks;
  for (int round = 0; round < ROUNDS; ++round) {
    // The start-up as the program makes it, the check included.
    const auto start = Clock::now();
    auto conn = db::init_database_file(file);
    if (!conn) return std::fprintf(stderr, "%s\n", conn.error().c_str()), 1;
    auto snapshot = models::read_snapshot_json(*conn);
    if (!snapshot) return std::fprintf(stderr, "%s\n", snapshot.error().c_str()), 1;
    startups.push_back(elapsed_ms(start));
    // The check alone, on the same open file.
    const auto check_start = Clock::now();
    if (auto checked = db::quick_check(*conn); !checked) {
      return std::fprintf(stderr, "%s\n", checked.error().c_str()), 1;
    }
    checks.push_back(elapsed_ms(check_start));
  }
  const double startup = median_ms(startups);
  const double check = median_ms(checks);
  std::printf(
      "quick_check on 10,000 tasks: %.1f ms = %.2f of the native start-up (%.1f ms: "
      "bootstrap with the check and the snapshot's JSON); without it %.1f ms\n",
      check, check / startup, startup, startup - check);
  return 0;
}

}  // namespace

int main() {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("quillmore-quick-check-bench-" + std::to_string(::getpid()));
  const int status = run(dir / "quillmore.db");
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return status;
}
