// Times commands through quillmore-invoke on the 10,000-task benchmark database, and
// splits one command's time into the store call and the dispatcher's own share
// (argument extraction + reply JSON). A measurement, not a pass/fail test.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "child_driver.h"
#include "db/bootstrap.h"
#include "dispatch/argument_reader.h"
#include "dispatch/dispatch_command.h"
#include "dispatch/dispatch_reply.h"
#include "dispatch/locked_call.h"
#include "fill_database.h"
#include "models/json_writer.h"
#include "models/snapshot_json.h"
#include "models/updates.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Sample counts: 10,000 timed update_task lines and 1,000 load_all lines through the child
// process, then 2,000 updates and 50 loads timed in-process. The loads are fewer because each one
// returns the whole snapshot.
constexpr int UPDATE_LINES = 10000;
constexpr int LOAD_ALL_LINES = 1000;
constexpr int SPLIT_UPDATES = 2000;
constexpr int SPLIT_LOADS = 50;

double micros(Clock::time_point since) {
  return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

// Takes the value at index size/2 of a sorted copy, so an even count gives the upper of the two
// middle values: 10,000 samples give the one at index 5,000.
double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Both parts build their arguments here, so the in-process split times the same update as the
// driver lines do, a numbered title with notes sent as null.
json update_arguments(const std::string& id, int i) {
  return {{"id", id}, {"data", {{"title", "Renamed " + std::to_string(i)}, {"notes", nullptr}}}};
}

int measure(const std::filesystem::path& dir, const std::string& invoke_path) {
  const std::string db_path = (dir / "quillmore.db").string();
  std::vector<std::string> ids;
  {
    // The connection lives only in this block, so it is closed before the child process and the
    // later in-process connection open the same file.
    auto conn = db::init_database_file(db_path, db::report_nothing);
    if (!conn) return std::fprintf(stderr, "%s\n", conn.error().c_str()), 1;
    auto filled = bench::fill_database(*conn);
    if (!filled) return std::fprintf(stderr, "fill failed: %s\n", filled.error().c_str()), 1;
    ids = std::move(*filled);
  }
  // A fixed seed makes every run pick the same sequence of task ids.
  std::mt19937 random(7);

  // Through the driver: each line waits for its answer before the next goes out.
  bench::ChildDriver driver;
  if (!driver.start({invoke_path, db_path})) return std::fprintf(stderr, "cannot start\n"), 1;
  std::vector<double> update_us, load_us;
  std::string answer;
  std::size_t snapshot_bytes = 0;
  for (int i = 0; i < UPDATE_LINES; ++i) {
    const json line = {{"cmd", "update_task"},
                       {"args", update_arguments(ids[random() % ids.size()], i)}};
    const auto start = Clock::now();
    // An update answer must start with an object under ok. Any other answer, a refusal included,
    // stops the run and prints what came back.
    if (!driver.round_trip(line.dump() + "\n", answer) || !answer.starts_with("{\"ok\":{")) {
      return std::fprintf(stderr, "update failed: %s\n", answer.c_str()), 1;
    }
    update_us.push_back(micros(start));
  }
  for (int i = 0; i < LOAD_ALL_LINES; ++i) {
    const auto start = Clock::now();
    if (!driver.round_trip("{\"cmd\":\"load_all\"}\n", answer) || !answer.starts_with("{\"ok\":")) {
      return std::fprintf(stderr, "load_all failed\n"), 1;
    }
    load_us.push_back(micros(start));
    // Overwritten on each line, so the printed size is that of the last snapshot.
    snapshot_bytes = answer.size();
  }
  driver.finish();
  std::printf("through quillmore-invoke (round trip per line, medians):\n");
  std::printf("  update_task  %8.1f us  (%d lines)\n", median(update_us), UPDATE_LINES);
  std::printf("  load_all     %8.1f us  (%d lines, %zu bytes each)\n", median(load_us),
              LOAD_ALL_LINES, snapshot_bytes);

  // In-process, piece by piece: the dispatcher's own work (taking the arguments, writing
  // the reply JSON) against the store call it wraps. Timing the pieces themselves keeps
  // the share readable; the difference of two noisy totals would not be.
  auto conn = db::init_database_file(db_path, db::report_nothing);
  if (!conn) return std::fprintf(stderr, "%s\n", conn.error().c_str()), 1;
  // The in-process calls below reach this connection through with_locked_connection, so whatever
  // that wrapper does around a call counts toward the store figure, not the dispatcher's.
  db::DbState state;
  state.conn = std::move(*conn);

  std::vector<double> args_us, store_us, reply_us;
  for (int i = 0; i < SPLIT_UPDATES; ++i) {
    const json body = update_arguments(ids[random() % ids.size()], i);
    auto start = Clock::now();
    // The argument timer covers building the source and both lookups, the work done before the
    // store is called.
    const dispatch::ArgumentSource source{"update_task", body};
    auto id = dispatch::take_required_text(source, "id");
    auto data = dispatch::take_any_json(source, "data");
    args_us.push_back(micros(start));
    // Checked after the timer stops, so the test itself is not part of the argument figure.
    if (!id || !data) return std::fprintf(stderr, "arguments refused\n"), 1;
    start = Clock::now();
    auto result = dispatch::with_locked_connection(
        state, [&](db::Connection& c) { return models::update_task(c, *id, **data); });
    store_us.push_back(micros(start));
    start = Clock::now();
    const dispatch::Reply reply = dispatch::to_reply(result);
    reply_us.push_back(micros(start));
    if (!reply.ok) return std::fprintf(stderr, "update failed: %s\n", reply.body.c_str()), 1;
  }
  std::vector<double> load_store_us, load_reply_us;
  for (int i = 0; i < SPLIT_LOADS; ++i) {
    auto start = Clock::now();
    auto result = dispatch::with_locked_connection(state, models::read_snapshot_json);
    load_store_us.push_back(micros(start));
    start = Clock::now();
    const dispatch::Reply reply = dispatch::to_reply(std::move(result));
    load_reply_us.push_back(micros(start));
    if (!reply.ok) return std::fprintf(stderr, "load_all failed\n"), 1;
  }

  // Prints the dispatcher's share as a percentage of the store call. For example, arguments of 2
  // us plus a reply of 8 us against a 200 us store call print 5.0%.
  const auto report = [](const char* name, double args, double store, double reply) {
    std::printf("  %-12s arguments %7.2f us + reply %9.1f us vs store %9.1f us = %5.1f%%\n", name,
                args, reply, store, 100.0 * (args + reply) / store);
  };
  std::printf("dispatch overhead, in-process medians (target: under 10%% of the store call):\n");
  report("update_task", median(args_us), median(store_us), median(reply_us));
  // The argument figure is zero because load_all takes no arguments, so only its store call and
  // its reply are timed.
  report("load_all", 0.0, median(load_store_us), median(load_reply_us));
  return 0;
}

}  // namespace

// Takes exactly one argument, the path of the program to drive. Anything else prints usage and
// exits with 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH-TO-quillmore-invoke\n", argv[0]);
    return 2;
  }
  ::signal(SIGPIPE, SIG_IGN);
  // The process id in the directory name keeps runs that overlap from sharing a database.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quillmore-invoke-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const int status = measure(dir, argv[1]);
  // Removed whatever measure returned, so a run that fails part-way leaves no database behind.
  std::filesystem::remove_all(dir);
  return status;
}
