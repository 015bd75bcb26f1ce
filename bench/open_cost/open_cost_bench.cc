// What the program's opening of its database costs at start (the file check, the pragmas,
// the migrations and default rows looked up), and the file check alone, against SQLite
// itself opening the same file and reading its schema, at 1,000, 10,000 and 50,000 tasks.
// Each figure is a median of rounds alternated with the floor's; SQLite's own quick check of
// every page is printed beside them for comparison. A measurement, not a test.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "db/bootstrap.h"
#include "db/file_check.h"
#include "fill_database.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int ROUNDS = 15;

double median_ms(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

double elapsed_ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The floor: a connection opened as the program opens it, the schema read, and closed.
bool sqlite_opens_and_reads_schema(const std::string& file) {
  sqlite3* handle = nullptr;
  bool read = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK;
  sqlite3_stmt* stmt = nullptr;
  read = read &&
         sqlite3_prepare_v2(handle, "SELECT * FROM sqlite_schema", -1, &stmt, nullptr) == SQLITE_OK;
  while (read && sqlite3_step(stmt) == SQLITE_ROW) {
  }
  sqlite3_finalize(stmt);
  sqlite3_close(handle);
  return read;
}

// The first open's "Applied migration" lines, kept out of the figures.
std::expected<db::Connection, std::string> create_quietly(const std::filesystem::path& file) {
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  auto conn = db::init_database_file(file, db::report_nothing);
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(null);
  ::close(saved);
  return conn;
}

int measure(const std::filesystem::path& file, int tasks) {
  {
    auto conn = create_quietly(file);
    if (!conn) return std::fprintf(stderr, "%s\n", conn.error().c_str()), 1;
    bench::FillSize size;
    size.tasks = tasks;
    if (auto ids = bench::fill_database(*conn, size); !ids) {
      return std::fprintf(stderr, "fill failed: %s\n", ids.error().c_str()), 1;
    }
  }
  std::vector<double> opens, floors, checks, sqlite_checks;
  for (int round = 0; round < ROUNDS; ++round) {
    const auto floor_start = Clock::now();
    if (!sqlite_opens_and_reads_schema(file.string())) {
      return std::fprintf(stderr, "the floor could not read %s\n", file.c_str()), 1;
    }
    floors.push_back(elapsed_ms(floor_start));

    const auto open_start = Clock::now();
    {
      auto conn = db::init_database_file(file, db::report_nothing);
      if (!conn) return std::fprintf(stderr, "%s\n", conn.error().c_str()), 1;
    }
    opens.push_back(elapsed_ms(open_start));

    // The check as the start runs it: on a connection of its own, with nothing read yet.
    auto conn = db::open_connection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (!conn) return std::fprintf(stderr, "%s\n", conn.error().c_str()), 1;
    const auto check_start = Clock::now();
    if (auto checked = db::check_database_file(*conn); !checked) {
      return std::fprintf(stderr, "%s\n", checked.error().message.c_str()), 1;
    }
    checks.push_back(elapsed_ms(check_start));

    auto fresh = db::open_connection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (!fresh) return std::fprintf(stderr, "%s\n", fresh.error().c_str()), 1;
    const auto sqlite_check_start = Clock::now();
    if (auto checked = db::full_quick_check(*fresh); !checked) {
      return std::fprintf(stderr, "%s\n", checked.error().message.c_str()), 1;
    }
    sqlite_checks.push_back(elapsed_ms(sqlite_check_start));
  }
  const double open = median_ms(opens);
  const double floor = median_ms(floors);
  const double check = median_ms(checks);
  std::printf(
      "%6d tasks (%5.1f MB): file check %6.2f ms = %5.2f x the floor (sqlite3 open + schema "
      "%5.2f ms); whole open %6.2f ms = %5.2f x the floor; SQLite's quick_check alone %6.1f ms\n",
      tasks, static_cast<double>(std::filesystem::file_size(file)) / 1e6, check, check / floor,
      floor, open, open / floor, median_ms(sqlite_checks));
  return 0;
}

}  // namespace

int main() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("quillmore-open-cost-bench-" + std::to_string(::getpid()));
  int status = 0;
  for (const int tasks : {1'000, 10'000, 50'000}) {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (status == 0) status = measure(dir / "quillmore.db", tasks);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return status;
}
