// The native figures at 10,000 tasks (the snapshot's also at 50,000), each against a floor measured
// in the same run, the two sides alternated so that the machine's noise falls on both:
//   - load_all through quillmore-invoke (10 per process) against a plain reader of the
//     same seven statements writing the same bytes (snapshot_floor);
//   - whole quillmore-invoke processes of 10 snapshots against sqlite3 -json running the
//     same SELECTs 10 times;
//   - update_task against a bare prepared UPDATE on the same connection (same pragmas,
//     same fsync), wall and CPU time;
//   - GET /api/data accepting brotli and a small PATCH through quillmore-http, against
//     the same commands through quillmore-invoke.
// A measurement: it prints ratios and fails only when a side gives a wrong answer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "child_driver.h"
#include "db/bootstrap.h"
#include "fill_database.h"
#include "models/sql.h"
#include "models/updates.h"
#include "support/http_decode.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each comparison runs ROUNDS rounds, ours and the floor alternating. A snapshot process answers
// SNAPSHOTS_PER_PROCESS load_all lines, so 5 rounds give 50 snapshot samples on each side.
constexpr int ROUNDS = 5;
constexpr int SNAPSHOTS_PER_PROCESS = 10;
// The update comparison runs 10 batches of 200 calls on each side, 2,000 each, the two sides
// alternating batch by batch.
constexpr int UPDATE_BATCHES = 10;
constexpr int UPDATES_PER_BATCH = 200;
// HTTP_GETS is small because each GET carries the whole snapshot. HTTP_PATCHES applies to both the
// missing-task loop and the real-task loop.
constexpr int HTTP_GETS = 3;
constexpr int HTTP_PATCHES = 200;

// The four program paths from the command line, in the order main reads them.
struct Programs {
  std::string invoke;
  std::string floor;
  std::string http;
  std::string sqlite3;  // empty when the sqlite3 shell is not installed
};

double ms_since(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// CPU time of the calling thread alone, in milliseconds: 2 s and 500,000 ns read as 2,000.5 ms.
// The difference of two readings is the CPU a call used, without the time spent blocked.
double thread_cpu_ms() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> samples) {
  // An empty sample list gives 0. Otherwise the value at index size/2 of a sorted copy, the upper
  // middle for an even count.
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Prints our median with the min-max spread of our samples, then the floor's median and the ratio:
// medians of 3.0 ms and 2.0 ms print 1.50x. ours must hold samples, since its min and max are
// dereferenced.
void report(const char* what, const std::vector<double>& ours, const char* floor_name,
            const std::vector<double>& floor) {
  const auto [ours_min, ours_max] = std::minmax_element(ours.begin(), ours.end());
  const double ratio = median(ours) / median(floor);
  std::printf("%-34s %9.3f ms (%.3f-%.3f)  %-26s %9.3f ms  ratio %.2fx\n", what, median(ours),
              *ours_min, *ours_max, floor_name, median(floor), ratio);
}

// Prints what failed and, when given, at most 200 characters of the detail. It then returns the
// status 1, which callers pass straight up to main.
int fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "%s%s%.200s\n", what, detail.empty() ? "" : ": ", detail.c_str());
  return 1;
}

// Snapshots one after another through a driver that answers one line per request.
bool time_snapshots(bench::ChildDriver& driver, std::vector<double>& samples,
                    std::string& first_answer) {
  // Each round trip writes into answer. Only a process's first answer is kept for comparison; the
  // rest are timed and dropped.
  std::string answer;
  for (int i = 0; i < SNAPSHOTS_PER_PROCESS; ++i) {
    const auto start = Clock::now();
    if (!driver.round_trip("{\"cmd\":\"load_all\"}\n", answer)) return false;
    samples.push_back(ms_since(start));
    if (i == 0) first_answer = std::move(answer);
  }
  return true;
}

// Every round starts a fresh process on each side, so each process's first snapshot, start
// included, is among the samples, and each round checks that the two first answers agree byte for
// byte.
int snapshot_against_floor(const Programs& programs, const std::string& db_path) {
  std::vector<double> ours, floor;
  long ours_faults = 0, floor_faults = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    std::string ours_answer, floor_answer;
    bench::ChildDriver invoke, reader;
    if (!invoke.start({programs.invoke, db_path}) || !time_snapshots(invoke, ours, ours_answer)) {
      return fail("quillmore-invoke load_all failed");
    }
    invoke.finish();
    // Minor page faults are summed from the driver's usage after finish, then divided by ROUNDS
    // when printed, giving a per-process average.
    ours_faults += invoke.usage.ru_minflt;
    if (!reader.start({programs.floor, db_path}) || !time_snapshots(reader, floor, floor_answer)) {
      return fail("snapshot_floor failed");
    }
    reader.finish();
    floor_faults += reader.usage.ru_minflt;
    // A refusal is reported first, since a refused answer would also differ from the floor's.
    if (!ours_answer.starts_with("{\"ok\":")) return fail("load_all refused", ours_answer);
    if (ours_answer != floor_answer) return fail("the floor's snapshot differs from load_all's");
    if (round == 0) std::printf("snapshot answer: %zu bytes\n", ours_answer.size());
  }
  report("load_all via quillmore-invoke", ours, "plain reader", floor);
  std::printf("%-34s %9ld per process  %-26s %9ld per process\n", "  minor page faults",
              ours_faults / ROUNDS, "", floor_faults / ROUNDS);
  return 0;
}

// One whole process from start to exit, its input sent at once, its output read and counted.
std::optional<double> time_process(const std::vector<std::string>& argv, const std::string& input,
                                   long long& output_bytes) {
  // The clock starts before the child is spawned, so process start, database open and exit all
  // fall inside the figure.
  const auto start = Clock::now();
  bench::ChildDriver child;
  if (!child.start(argv) || !child.send(input)) return std::nullopt;
  ::close(child.to);
  child.to = -1;
  // The byte count is stored in output_bytes before the exit status is checked, so it is set even
  // for a process that then fails.
  output_bytes = child.drain();
  const int status = child.finish();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  // A process of 10 snapshots taking 80 ms yields 8 ms, the per-snapshot figure compared with the
  // shell's.
  return ms_since(start) / SNAPSHOTS_PER_PROCESS;
}

int snapshot_against_sqlite3(const Programs& programs, const std::string& db_path) {
  if (programs.sqlite3.empty()) {
    std::printf("sqlite3 shell not installed: whole-process comparison skipped\n");
    return 0;
  }
  std::string invoke_input, sqlite_input;
  // Both inputs hold the same 10 snapshots. quillmore-invoke gets one load_all line per snapshot.
  // sqlite3 gets the seven store SELECTs per snapshot, 70 statements in all, each ended by a
  // semicolon and a newline.
  for (int i = 0; i < SNAPSHOTS_PER_PROCESS; ++i) {
    invoke_input += "{\"cmd\":\"load_all\"}\n";
    namespace sql = models::sql;
    for (const std::string& text :
         {sql::select_all<models::Area>(), sql::select_all<models::Project>(),
          sql::select_all<models::Heading>(), std::string(sql::SELECT_ALL_CHECKLIST_ITEMS_BY_TASK),
          sql::select_all<models::Task>(), sql::select_all<models::TagDef>(),
          sql::select_all<models::TimeBlock>()}) {
      sqlite_input += text + ";\n";
    }
  }
  std::vector<double> ours, floor;
  // Each round overwrites these counts, so the printed bytes are those of the last round's
  // processes.
  long long ours_bytes = 0, floor_bytes = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    auto invoked = time_process({programs.invoke, db_path}, invoke_input, ours_bytes);
    if (!invoked) return fail("quillmore-invoke process failed");
    ours.push_back(*invoked);
    // -json makes the shell write its rows as JSON text too, so both sides produce JSON output.
    auto shell = time_process({programs.sqlite3, "-json", db_path}, sqlite_input, floor_bytes);
    if (!shell) return fail("sqlite3 -json failed");
    floor.push_back(*shell);
  }
  report("snapshot, whole invoke process", ours, "sqlite3 -json, same SELECTs", floor);
  std::printf("%-34s %9lld bytes out  %-26s %9lld bytes out\n", "  per process", ours_bytes, "",
              floor_bytes);
  return 0;
}

int update_against_bare(const std::string& db_path, const std::vector<std::string>& ids) {
  auto conn = db::init_database_file(db_path, db::report_nothing);
  if (!conn) return fail("cannot open the database", conn.error());
  // Prepared once and reused: each use binds, steps and resets it.
  auto bare = db::prepare(*conn, "UPDATE tasks SET title = ?1 WHERE id = ?2");
  if (!bare) return fail("cannot prepare the bare UPDATE", bare.error());
  std::vector<double> ours, floor, ours_cpu, floor_cpu;
  // n runs through both halves of every batch, so each of the 4,000 updates gets its own title
  // number and id index.
  int n = 0;
  for (int batch = 0; batch < UPDATE_BATCHES; ++batch) {
    for (int i = 0; i < UPDATES_PER_BATCH; ++i, ++n) {
      // Index n*7919 modulo the id count: with 10,000 ids, n = 1 picks 7,919 and n = 2 picks
      // 5,838, so successive updates land on scattered tasks.
      const std::string& id = ids[static_cast<std::size_t>(n) * 7919 % ids.size()];
      const models::Json patch = {{"title", "Renamed " + std::to_string(n)}};
      const double cpu = thread_cpu_ms();
      const auto start = Clock::now();
      auto updated = models::update_task(*conn, id, patch);
      ours.push_back(ms_since(start));
      ours_cpu.push_back(thread_cpu_ms() - cpu);
      // An error and an empty or false result both stop the run, checked only after the timing.
      if (!updated || !*updated) return fail("update_task failed");
    }
    for (int i = 0; i < UPDATES_PER_BATCH; ++i, ++n) {
      const std::string& id = ids[static_cast<std::size_t>(n) * 7919 % ids.size()];
      const double cpu = thread_cpu_ms();
      const auto start = Clock::now();
      // Bind, step and reset all sit inside the timed span, the whole cost of reusing a prepared
      // statement. The reset readies it for the next binding.
      auto bound = db::bind_all(*bare, {"Renamed " + std::to_string(n), id});
      auto stepped = db::step(*bare);
      db::reset(*bare);
      floor.push_back(ms_since(start));
      floor_cpu.push_back(thread_cpu_ms() - cpu);
      if (!bound || !stepped) return fail("bare UPDATE failed");
    }
  }
  report("update_task, wall", ours, "bare prepared UPDATE", floor);
  report("update_task, CPU", ours_cpu, "bare prepared UPDATE", floor_cpu);
  return 0;
}

// A keep-alive connection to the twin, as a browser holds one: TCP_NODELAY on, each
// request sent in one write.
struct HttpClient {
  // port is kept so that a closed connection can be reopened to the same server. pending holds
  // bytes received but not yet handed out as part of a response.
  int port = 0;
  int fd = -1;
  std::string pending;

  // Replaces any open socket and drops buffered bytes, so a reconnect starts from an empty stream.
  bool connect_to(int to_port) {
    port = to_port;
    if (fd >= 0) ::close(fd);
    pending.clear();
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Turns Nagle's algorithm off, so a small request leaves at once instead of waiting on an
    // earlier segment's acknowledgement.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }

  // Sends one request and reads its answer; yields the headers and the body as sent.
  bool exchange(const std::string& request, std::string& headers, std::string& body) {
    // A short send counts as failure. MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
      return false;
    }
    std::size_t header_end;
    // Reads until the blank line ending the headers is buffered. header_end is the offset of its
    // \r\n\r\n.
    while ((header_end = pending.find("\r\n\r\n")) == std::string::npos) {
      if (!receive()) return false;
    }
    // headers keeps the last header line's \r\n, so every header, the last one included, can be
    // matched as \r\nname: ...\r\n.
    headers.assign(pending, 0, header_end + 2);
    std::string lower = headers;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    // The search runs on a lowercased copy, so the header name's case does not matter. A response
    // without Content-Length is refused, since its body's end would be unknown.
    const std::size_t length_at = lower.find("\r\ncontent-length:");
    if (length_at == std::string::npos) return false;
    // 17 is the length of \r\ncontent-length:, so stoul starts at the value, skipping leading
    // spaces and stopping at the \r.
    const std::size_t length = std::stoul(lower.substr(length_at + 17));
    // The body starts 4 bytes after header_end, past the blank line, and reading goes on until all
    // of it is buffered.
    while (pending.size() < header_end + 4 + length) {
      if (!receive()) return false;
    }
    body.assign(pending, header_end + 4, length);
    // Only this response is removed, so bytes of a later one stay buffered.
    pending.erase(0, header_end + 4 + length);
    // The server ends a connection after a number of requests; a browser opens the next.
    if (lower.find("\r\nconnection: close\r\n") != std::string::npos) return connect_to(port);
    return true;
  }

  // Appends up to 64 KiB per call. End of stream and errors both return false.
  bool receive() {
    char buffer[1 << 16];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  ~HttpClient() {
    if (fd >= 0) ::close(fd);
  }
};

// The body as the client reads it: decompressed when the twin compressed it.
std::optional<std::string> decoded_body(const std::string& headers, const std::string& body) {
  // br bodies are decoded. Any other Content-Encoding yields nothing, which the caller treats as a
  // mismatch. A body without the header is used as sent.
  std::string lower = headers;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  if (lower.find("\r\ncontent-encoding: br") != std::string::npos)
    return testing_support::brotli_decode(body);
  if (lower.find("\r\ncontent-encoding:") != std::string::npos) return std::nullopt;
  return body;
}

std::optional<int> listening_port(bench::ChildDriver& server) {
  std::string line;
  if (!server.read_line(line)) return std::nullopt;
  const std::size_t colon = line.rfind(':');
  if (!line.starts_with("Listening on http://127.0.0.1:") || colon == std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(line.substr(colon + 1));
}

// Stops the twin whichever way the measurement ends.
struct ServerGuard {
  bench::ChildDriver& server;
  // Sends SIGTERM only while a process id is recorded, then waits for the process through finish.
  ~ServerGuard() {
    if (server.pid > 0) ::kill(server.pid, SIGTERM);
    server.finish();
  }
};

// Runs the server and an invoke process on the same database, alternating each HTTP request with
// the matching invoke line.
int http_against_invoke(const Programs& programs, const std::string& db_path,
                        const std::vector<std::string>& ids) {
  bench::ChildDriver server, invoke;
  // Port 0 lets the system choose a free port, which the server then reports on its first line.
  if (!server.start({programs.http, "--port", "0", "--db", db_path})) {
    return fail("cannot start quillmore-http");
  }
  // Declared before client, so on any return the client's socket is closed before the server is
  // stopped.
  const ServerGuard stop_server{server};
  const auto port = listening_port(server);
  HttpClient client;
  if (!port || !client.connect_to(*port)) return fail("quillmore-http does not listen");
  if (!invoke.start({programs.invoke, db_path})) return fail("cannot start quillmore-invoke");

  // The twin answers only requests addressed to its own host and port, as its page's are.
  const std::string host = "Host: 127.0.0.1:" + std::to_string(*port) + "\r\n";
  std::vector<double> get_ms, get_floor_ms, patch_ms, patch_floor_ms, miss_ms, miss_floor_ms;
  std::string headers, body, answer;
  // Overwritten on each GET, so the printed size is that of the last body as it was sent,
  // compressed or not.
  std::size_t sent_bytes = 0;
  for (int i = 0; i < HTTP_GETS; ++i) {
    auto start = Clock::now();
    if (!client.exchange(
            "GET /api/data HTTP/1.1\r\n" + host + "Accept-Encoding: gzip, deflate, br\r\n\r\n",
            headers, body)) {
      return fail("GET /api/data failed");
    }
    get_ms.push_back(ms_since(start));
    sent_bytes = body.size();
    start = Clock::now();
    if (!invoke.round_trip("{\"cmd\":\"load_all\"}\n", answer)) return fail("load_all failed");
    get_floor_ms.push_back(ms_since(start));
    const auto decoded = decoded_body(headers, body);
    // Strips {"data": (8 characters) from the decoded HTTP body and {"ok": (6 characters) from the
    // invoke answer, then compares what follows.
    if (!decoded || decoded->substr(8) != answer.substr(6)) {
      return fail("GET /api/data answers another snapshot than load_all");
    }
  }
  // The same edit of a task that does not exist writes nothing: the twin's own share of a
  // round trip, without the disk's.
  const auto patch_request = [&host](const std::string& id, const std::string& patch) {
    // Content-Length is the patch's byte count, which the twin uses to find where the body ends.
    return "PATCH /api/tasks/" + id + " HTTP/1.1\r\n" + host +
           "Content-Type: application/json\r\n"
           "Accept-Encoding: gzip, deflate, br\r\nContent-Length: " +
           std::to_string(patch.size()) + "\r\n\r\n" + patch;
  };
  for (int i = 0; i < HTTP_PATCHES; ++i) {
    const std::string patch = "{\"title\":\"Edited\"}";
    auto start = Clock::now();
    // The twin must answer the missing task with {"data":null} and invoke with {"ok":null};
    // anything else stops the run.
    if (!client.exchange(patch_request("missing", patch), headers, body) ||
        body != "{\"data\":null}") {
      return fail("PATCH of a missing task failed", body);
    }
    miss_ms.push_back(ms_since(start));
    start = Clock::now();
    if (!invoke.round_trip(
            R"({"cmd":"update_task","args":{"id":"missing","data":{"title":"Edited"}}})"
            "\n",
            answer) ||
        answer != "{\"ok\":null}") {
      return fail("update_task of a missing task failed", answer);
    }
    miss_floor_ms.push_back(ms_since(start));
  }
  for (int i = 0; i < HTTP_PATCHES; ++i) {
    // The same stride as in the update benchmark, so the 200 patches fall on scattered tasks.
    const std::string& id = ids[static_cast<std::size_t>(i) * 7919 % ids.size()];
    const std::string patch = "{\"title\":\"Edited " + std::to_string(i) + "\"}";
    auto start = Clock::now();
    // Only the status line is checked here; the body is not compared with invoke's answer.
    if (!client.exchange(patch_request(id, patch), headers, body) ||
        !headers.starts_with("HTTP/1.1 200")) {
      return fail("PATCH failed", headers);
    }
    patch_ms.push_back(ms_since(start));
    // Another title: SQLite writes nothing, and syncs nothing, for a row left as it was.
    const nlohmann::json line = {
        {"cmd", "update_task"},
        {"args", {{"id", id}, {"data", {{"title", "Edited again " + std::to_string(i)}}}}}};
    start = Clock::now();
    if (!invoke.round_trip(line.dump() + "\n", answer)) return fail("update_task failed");
    patch_floor_ms.push_back(ms_since(start));
  }
  // Ends the invoke process here. The server is stopped by stop_server when the function returns.
  invoke.finish();
  std::printf("GET /api/data sends %zu bytes\n", sent_bytes);
  report("GET /api/data (br accepted)", get_ms, "load_all via invoke", get_floor_ms);
  report("PATCH /api/tasks/ID", patch_ms, "update_task via invoke", patch_floor_ms);
  report("PATCH of a missing task", miss_ms, "the same via invoke", miss_floor_ms);
  return 0;
}

// Creates and fills a database at db_path, by default at the fill's own default size. Any failure
// yields an empty list, which callers treat as failure.
std::vector<std::string> fill(const std::string& db_path, bench::FillSize size = {}) {
  auto conn = db::init_database_file(db_path, db::report_nothing);
  if (!conn) return {};
  auto ids = bench::fill_database(*conn, size);
  return ids ? std::move(*ids) : std::vector<std::string>{};
}

int run(const Programs& programs, const std::filesystem::path& dir) {
  const std::string db_path = (dir / "quillmore.db").string();
  const std::vector<std::string> ids = fill(db_path);
  if (ids.empty()) return fail("cannot fill the benchmark database");
  std::printf("10,000 tasks x 5 checklist items, 50 projects; medians (min-max)\n");
  // Each part returns 0 on success. The first non-zero status ends the run and becomes the exit
  // status.
  if (int status = snapshot_against_floor(programs, db_path)) return status;
  if (int status = snapshot_against_sqlite3(programs, db_path)) return status;
  if (int status = update_against_bare(db_path, ids)) return status;
  if (int status = http_against_invoke(programs, db_path, ids)) return status;
  // The snapshot grows with the store: five times the tasks must cost no more than five times.
  const std::string large_path = (dir / "quillmore-50k.db").string();
  // The large database is a separate file, so the 10,000-task database is left as it is. Only the
  // two snapshot comparisons run on the large one.
  if (fill(large_path, {.projects = 50, .tasks = 50000}).empty()) {
    return fail("cannot fill the large benchmark database");
  }
  std::printf("\n50,000 tasks x 5 checklist items, 50 projects; medians (min-max)\n");
  if (int status = snapshot_against_floor(programs, large_path)) return status;
  return snapshot_against_sqlite3(programs, large_path);
}

}  // namespace

// Takes three program paths and an optional sqlite3 path. Without the fourth path, the shell
// comparison is skipped.
int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s quillmore-invoke snapshot_floor quillmore-http [sqlite3]\n",
                 argv[0]);
    return 2;
  }
  ::signal(SIGPIPE, SIG_IGN);
  const Programs programs{argv[1], argv[2], argv[3], argc == 5 ? argv[4] : ""};
  // A per-process directory under the temporary path, removed after run whatever status it
  // returns.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quillmore-native-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const int status = run(programs, dir);
  std::filesystem::remove_all(dir);
  return status;
}
