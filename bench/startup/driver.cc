// Starts a program several times and reports, as medians, the time from exec to its
// page's first command and the total PSS of its process group once the page is idle.
//
//   startup_driver RUNS IDLE_MS LABEL=PROGRAM...
//
// Programs are run in turn (a, b, a, b, ...) so that both see the same machine state. Each
// program keeps one home directory for all its runs, made by an unmeasured first run, so the
// figures are those of an everyday start (database and web-view data in place). The program
// must print "first-command NS" (CLOCK_MONOTONIC) on standard error.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

long long monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

std::vector<pid_t> group_members(pid_t pgid) {
  std::vector<pid_t> members;
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string state;
    long ppid = 0, pgrp = 0;
    rest >> state >> ppid >> pgrp;
    if (pgrp == pgid && state != "Z") members.push_back(pid);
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
  double pss_mib = 0;
};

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
  close(fds[1]);
  FILE* err = fdopen(fds[0], "r");
  std::optional<long long> first;
  char line[4096];
  while (!first && std::fgets(line, sizeof line, err) != nullptr) {
    long long at = 0;
    if (std::sscanf(line, "first-command %lld", &at) == 1) first = at;
  }
  std::optional<Sample> sample;
  if (first) {
    // Keep draining the program's output so it never blocks on a full pipe.
    std::thread drain([err] {
      char rest[4096];
      while (std::fgets(rest, sizeof rest, err) != nullptr) {
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(idle_ms));
    long long total = 0;
    for (pid_t member : group_members(pid)) total += pss_kib(member);
    sample = Sample{(*first - started) / 1e6, total / 1024.0};
    stop_group(pid);
    drain.join();
  } else {
    stop_group(pid);
  }
  std::fclose(err);
  return sample;
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup_driver RUNS IDLE_MS LABEL=PROGRAM...\n");
    return 2;
  }
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  const int runs = std::atoi(argv[1]);
  const int idle_ms = std::atoi(argv[2]);
  std::vector<std::pair<std::string, std::string>> programs;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto equals = arg.find('=');
    programs.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
  }
  std::map<std::string, std::vector<Sample>> samples;
  std::map<std::string, fs::path> homes;
  for (const auto& [label, program] : programs) {
    char pattern[] = "/tmp/quillmore-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    homes[label] = pattern;
    measure(program, homes[label], 500);  // first start: creates the data, warms the caches
  }
  for (int run = 0; run < runs; ++run) {
    for (const auto& [label, program] : programs) {
      auto sample = measure(program, homes[label], idle_ms);
      if (!sample) {
        std::fprintf(stderr, "%s: no first command reported\n", label.c_str());
        return 1;
      }
      samples[label].push_back(*sample);
    }
  }
  for (const auto& [label, home] : homes) {
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }
  std::printf("%-12s %14s %14s   (median of %d runs)\n", "program", "start-up ms", "PSS MiB", runs);
  std::map<std::string, std::pair<double, double>> medians;
  for (const auto& [label, program] : programs) {
    std::vector<double> startup, pss;
    for (const Sample& s : samples[label]) {
      startup.push_back(s.startup_ms);
      pss.push_back(s.pss_mib);
    }
    medians[label] = {median(startup), median(pss)};
    std::printf("%-12s %14.1f %14.1f\n", label.c_str(), medians[label].first,
                medians[label].second);
  }
  if (programs.size() >= 2) {
    const auto& floor = medians[programs[0].first];
    for (std::size_t i = 1; i < programs.size(); ++i) {
      const auto& other = medians[programs[i].first];
      std::printf("%s / %s: start-up %.2fx (target <= 1.10x), memory %.2fx (target <= 1.10x)\n",
                  programs[i].first.c_str(), programs[0].first.c_str(), other.first / floor.first,
                  other.second / floor.second);
    }
  }
  return 0;
}
