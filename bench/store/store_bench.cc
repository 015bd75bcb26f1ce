// Measures the snapshot JSON (as load_all answers it) and single task updates on a large
// database. Prints medians; it is a measurement, not a pass/fail test.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "db/bootstrap.h"
#include "fill_database.h"
#include "models/snapshot_json.h"
#include "models/updates.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sorts its own copy and takes index size/2, the upper middle for an even count; with the 21
// snapshot runs that is index 10, the 11th fastest.
double median_ms(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Uses the steady clock, so changes to the system clock cannot skew a sample; the result is in
// fractional milliseconds.
double elapsed_ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The database is opened inside so that it is closed before the directory goes.
int run(const std::filesystem::path& dir) {
  auto conn = db::init_database(dir, db::report_nothing);
  if (!conn) {
    std::fprintf(stderr, "%s\n", conn.error().c_str());
    return 1;
  }
  auto fill_start = Clock::now();
  auto ids = bench::fill_database(*conn);
  if (!ids) {
    std::fprintf(stderr, "fill failed: %s\n", ids.error().c_str());
    return 1;
  }
  std::printf("filled 10000 tasks x 5 checklist items across 50 projects in %.0f ms\n",
              elapsed_ms(fill_start));

  std::vector<double> snapshot_ms;
  std::size_t json_bytes = 0;
  for (int run = 0; run < 21; ++run) {
    auto start = Clock::now();
    auto snapshot = models::read_snapshot_json(*conn);
    // The time is pushed before the result is checked, so a failing run is timed too before the
    // program returns.
    snapshot_ms.push_back(elapsed_ms(start));
    if (!snapshot) {
      std::fprintf(stderr, "snapshot failed: %s\n", snapshot.error().c_str());
      return 1;
    }
    // Only the last run's size is kept, since nothing writes to the database between snapshot
    // runs.
    json_bytes = snapshot->text.size();
  }

  std::vector<double> update_ms;
  for (int i = 0; i < 1000; ++i) {
    // Stepping by 7919 modulo the id count spreads the picks over the tasks: with 10000 ids, i=1
    // picks index 7919 and i=2 picks 15838 % 10000 = 5838.
    const std::string& id = (*ids)[static_cast<std::size_t>(i * 7919) % ids->size()];
    // Odd i renames the task and even i clears its notes and completes it, so the two kinds of
    // write alternate.
    const models::Json patch = i % 2 ? models::Json{{"title", "Renamed " + std::to_string(i)}}
                                     : models::Json{{"notes", nullptr}, {"status", "completed"}};
    auto start = Clock::now();
    auto updated = models::update_task(*conn, id, patch);
    update_ms.push_back(elapsed_ms(start));
    // Both an outer error and a falsy inner value stop the benchmark.
    if (!updated || !*updated) {
      std::fprintf(stderr, "update failed\n");
      return 1;
    }
  }
  std::printf("snapshot (read_snapshot_json, %zu bytes): median %.2f ms of 21\n", json_bytes,
              median_ms(snapshot_ms));
  std::printf("update_task: median %.3f ms of 1000\n", median_ms(update_ms));

  return 0;
}

}  // namespace

int main() {
  const auto dir =
      std::filesystem::temp_directory_path() / ("quillmore-bench-" + std::to_string(::getpid()));
  // run() returns before the directory is removed, so the connection it owns is closed first; a
  // failed removal leaves the exit status unchanged.
  const int status = run(dir);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return status;
}
