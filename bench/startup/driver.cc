// Starts programs several times and reports, as medians, the time from exec to the page's
// first command, the time from exec until the window is settled, and the total PSS of the
// process group once it has been idle for a while.
//
//   startup_driver RUNS IDLE_MS LABEL=PROGRAM[@TASKS]...
//   startup_driver seed HOME TASKS     (only fills HOME's database, as @TASKS would)
//
// The first program is the floor every other one is compared against. Programs are run in
// turn (a, b, c, a, b, c, ...) so that all see the same machine state. Each keeps one home
// directory for all its runs, made by an unmeasured first run, so the figures are those of
// an everyday start (database and web-view data in place). With @TASKS the home's database
// is filled with that many tasks before the first run. A program must print
// "first-command NS" (CLOCK_MONOTONIC) on standard error.
//
// Settled: the start of the first SETTLE_WINDOW, after the first command, in which the whole
// process group used less than SETTLE_SHARE of one CPU. The floor is held to the same rule.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "db/bootstrap.h"
#include "fill_database.h"

namespace fs = std::filesystem;

namespace {

constexpr long long SETTLE_WINDOW_NS = 500'000'000;
constexpr double SETTLE_SHARE = 0.02;
constexpr auto SAMPLE_EVERY = std::chrono::milliseconds(20);
constexpr long long SETTLE_TIMEOUT_NS = 60'000'000'000;
// Where the program keeps its database under XDG_DATA_HOME.
constexpr const char* DATA_DIR = "com.quillmore";

long long monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

struct Member {
  pid_t pid = 0;
  std::string name;
  long long cpu_ms = 0;  // user and system time so far, all threads
};

std::vector<Member> group_members(pid_t pgid) {
  std::vector<Member> members;
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string state;
    long ppid = 0, pgrp = 0;
    rest >> state >> ppid >> pgrp;
    if (pgrp != pgid || state == "Z") continue;
    // Fields 6 to 13 of the line, then utime and stime in clock ticks.
    std::string skip;
    for (int i = 0; i < 8; ++i) rest >> skip;
    long long utime = 0, stime = 0;
    rest >> utime >> stime;
    members.push_back({pid, line.substr(open + 1, close - open - 1),
                       (utime + stime) * 1000 / sysconf(_SC_CLK_TCK)});
  }
  if (proc) closedir(proc);
  return members;
}

long long pss_kib(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  long long value = 0;
  while (rollup >> key) {
    if (key == "Pss:") {
      rollup >> value;
      return value;
    }
    rollup.ignore(1 << 20, '\n');
  }
  return 0;
}

// CPU time of every thread of the group, by thread id, in nanoseconds. Clock ticks of
// /proc/PID/stat are too coarse for a 2 % share of half a second; schedstat is not.
void thread_cpu_ns(pid_t pgid, std::map<pid_t, long long>& by_thread) {
  for (const Member& member : group_members(pgid)) {
    const std::string tasks = "/proc/" + std::to_string(member.pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
      const pid_t tid = std::atoi(entry->d_name);
      if (tid <= 0) continue;
      std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
      long long run_ns = 0;
      if (schedstat >> run_ns) by_thread[tid] = run_ns;
    }
    if (dir) closedir(dir);
  }
}

void stop_group(pid_t pgid) {
  kill(-pgid, SIGTERM);
  for (int i = 0; i < 250 && !group_members(pgid).empty(); ++i) {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(-pgid, SIGKILL);
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

struct Sample {
  double startup_ms = 0;
  double settled_ms = 0;
  double pss_mib = 0;
  std::map<std::string, double> pss_by_process;  // MiB by process name
  std::map<std::string, double> cpu_by_process;  // ms used until settled, by process name
};

struct CpuPoint {
  long long at_ns = 0;
  long long cpu_ns = 0;
};

// Waits for the first quiet window after `first_ns`; yields its start.
std::optional<long long> wait_until_settled(pid_t pgid, long long started_ns,
                                            const std::atomic<long long>& first_ns) {
  std::map<pid_t, long long> threads;
  std::vector<CpuPoint> points;
  long long cpu_total = 0;
  while (monotonic_ns() - started_ns < SETTLE_TIMEOUT_NS) {
    std::map<pid_t, long long> now_threads;
    thread_cpu_ns(pgid, now_threads);
    // Threads that ended since the last sample take their last stretch with them; every
    // other thread adds what it ran since.
    for (const auto& [tid, ns] : now_threads) {
      const auto before = threads.find(tid);
      cpu_total += ns - (before == threads.end() ? 0 : before->second);
    }
    threads = std::move(now_threads);
    const long long now = monotonic_ns();
    points.push_back({now, cpu_total});
    const long long first = first_ns.load();
    if (first != 0) {
      // The latest point at least one window before now, and no earlier than the first call.
      for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (now - it->at_ns < SETTLE_WINDOW_NS) continue;
        if (it->at_ns < first) break;
        const double share =
            static_cast<double>(cpu_total - it->cpu_ns) / static_cast<double>(now - it->at_ns);
        if (share < SETTLE_SHARE) return it->at_ns;
        break;
      }
    }
    std::this_thread::sleep_for(SAMPLE_EVERY);
  }
  return std::nullopt;
}

std::optional<Sample> measure(const std::string& program, const fs::path& home, int idle_ms) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const long long started = monotonic_ns();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(pid, pid);  // before sampling, so the group exists whichever side runs first
  close(fds[1]);
  FILE* err = fdopen(fds[0], "r");
  std::atomic<long long> first{0};
  // Reads the program's output to its end so it never blocks on a full pipe.
  std::thread reader([err, &first] {
    char line[4096];
    while (std::fgets(line, sizeof line, err) != nullptr) {
      long long at = 0;
      if (first.load() == 0 && std::sscanf(line, "first-command %lld", &at) == 1) first = at;
    }
  });
  std::optional<Sample> sample;
  const std::optional<long long> settled = wait_until_settled(pid, started, first);
  if (first.load() != 0 && settled) {
    Sample s{(first.load() - started) / 1e6, (*settled - started) / 1e6, 0, {}, {}};
    for (const Member& member : group_members(pid)) s.cpu_by_process[member.name] += member.cpu_ms;
    std::this_thread::sleep_for(std::chrono::milliseconds(idle_ms));
    for (const Member& member : group_members(pid)) {
      const double mib = pss_kib(member.pid) / 1024.0;
      s.pss_mib += mib;
      s.pss_by_process[member.name] += mib;
    }
    sample = std::move(s);
  }
  stop_group(pid);
  reader.join();
  std::fclose(err);
  return sample;
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Program {
  std::string label;
  std::string path;
  int tasks = 0;
  fs::path home;
};

bool seed(const Program& program) {
  const fs::path dir = program.home / ".local/share" / DATA_DIR;
  std::error_code error;
  fs::create_directories(dir, error);
  auto conn = db::init_database_file(dir / db::DATABASE_FILE_NAME, db::report_nothing);
  if (!conn) return std::fprintf(stderr, "%s\n", conn.error().c_str()), false;
  auto filled = bench::fill_database(*conn, {.tasks = program.tasks});
  if (!filled) return std::fprintf(stderr, "fill failed: %s\n", filled.error().c_str()), false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The same store the runs use, made once in a home of the caller's: the static copy of the
  // first view is taken from it.
  if (argc == 4 && std::string_view(argv[1]) == "seed") {
    return seed(Program{.tasks = std::atoi(argv[3]), .home = argv[2]}) ? 0 : 1;
  }
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: startup_driver RUNS IDLE_MS LABEL=PROGRAM[@TASKS]...\n"
                 "       startup_driver seed HOME TASKS\n");
    return 2;
  }
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  const int runs = std::atoi(argv[1]);
  const int idle_ms = std::atoi(argv[2]);
  std::vector<Program> programs;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto equals = arg.find('=');
    const auto at = arg.find('@', equals);
    Program program{arg.substr(0, equals), arg.substr(equals + 1, at - equals - 1)};
    if (at != std::string::npos) program.tasks = std::atoi(arg.c_str() + at + 1);
    programs.push_back(std::move(program));
  }
  std::map<std::string, std::vector<Sample>> samples;
  for (Program& program : programs) {
    // Inside the caller's own temporary folder when it names one, so nothing outlives its run.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quillmore-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    program.home = pattern;
    if (program.tasks > 0 && !seed(program)) return 1;
    measure(program.path, program.home, 200);  // first start: creates the data, warms caches
  }
  for (int run = 0; run < runs; ++run) {
    for (const Program& program : programs) {
      auto sample = measure(program.path, program.home, idle_ms);
      if (!sample) {
        std::fprintf(stderr, "%s: no first command reported or never settled\n",
                     program.label.c_str());
        return 1;
      }
      samples[program.label].push_back(std::move(*sample));
    }
  }
  for (const Program& program : programs) {
    std::error_code ignored;
    fs::remove_all(program.home, ignored);
  }
  std::printf("%-16s %12s %12s %10s   (median of %d runs; settled: %lld ms under %.0f %% CPU)\n",
              "program", "start-up ms", "settled ms", "PSS MiB", runs, SETTLE_WINDOW_NS / 1'000'000,
              SETTLE_SHARE * 100);
  struct Medians {
    double startup, settled, pss;
  };
  std::map<std::string, Medians> medians;
  for (const Program& program : programs) {
    std::vector<double> startup, settled, pss;
    std::map<std::string, std::vector<double>> pss_by_process, cpu_by_process;
    for (const Sample& s : samples[program.label]) {
      startup.push_back(s.startup_ms);
      settled.push_back(s.settled_ms);
      pss.push_back(s.pss_mib);
      for (const auto& [name, mib] : s.pss_by_process) pss_by_process[name].push_back(mib);
      for (const auto& [name, ms] : s.cpu_by_process) cpu_by_process[name].push_back(ms);
    }
    medians[program.label] = {median(startup), median(settled), median(pss)};
    const Medians& m = medians[program.label];
    std::printf("%-16s %12.1f %12.1f %10.1f\n", program.label.c_str(), m.startup, m.settled, m.pss);
    std::printf("%16s PSS MiB:", "");
    for (const auto& [name, mibs] : pss_by_process) {
      std::printf(" %s %.1f", name.c_str(), median(mibs));
    }
    std::printf("\n%16s CPU ms until settled:", "");
    for (const auto& [name, ms] : cpu_by_process) std::printf(" %s %.0f", name.c_str(), median(ms));
    std::printf("\n");
  }
  const Medians& floor = medians[programs[0].label];
  for (std::size_t i = 1; i < programs.size(); ++i) {
    const Medians& other = medians[programs[i].label];
    const double memory_target = programs[i].tasks > 0 ? 1.30 : 1.15;
    std::printf(
        "%s / %s: start-up %.2fx (target <= 1.10x), settled %.2fx (target <= 1.50x), memory "
        "%.2fx (target <= %.2fx)\n",
        programs[i].label.c_str(), programs[0].label.c_str(), other.startup / floor.startup,
        other.settled / floor.settled, other.pss / floor.pss, memory_target);
  }
  return 0;
}
