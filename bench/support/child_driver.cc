/*
 * Drives a child process over two pipes. start spawns it, send writes whole requests and read_line
 * cuts its output into lines through the carry-over buffer `pending`. drain counts whatever output
 * is left, and finish closes the input and reaps the child along with its resource usage.
 */
#include "child_driver.h"

#include <sys/wait.h>
#include <unistd.h>

#include "support/spawned_process.h"

namespace bench {

bool ChildDriver::start(const std::vector<std::string>& argv) {
  return testing_support::spawn_piped(argv, pid, to, from);
}

bool ChildDriver::send(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(to, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool ChildDriver::read_line(std::string& line) {
  std::size_t searched = 0;
  while (true) {
    // The search resumes at `searched`, so bytes already checked are not scanned again after each
    // read.
    const std::size_t newline = pending.find('\n', searched);
    if (newline != std::string::npos) {
      line.assign(pending, 0, newline);
      pending.erase(0, newline + 1);
      return true;
    }
    searched = pending.size();
    char buffer[1 << 16];
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    // End of output or a read error returns false; bytes left in `pending` stay for drain() to
    // count.
    if (n <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(n));
  }
}

bool ChildDriver::round_trip(const std::string& line, std::string& answer) {
  return send(line) && read_line(answer);
}

long long ChildDriver::drain() {
  long long total = static_cast<long long>(pending.size());
  pending.clear();
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(from, buffer, sizeof buffer)) > 0;) total += n;
  return total;
}

int ChildDriver::finish() {
  // Closing the input first lets the child see end of input and exit, so wait4 is not left waiting
  // on a child that expects more requests.
  if (to >= 0) ::close(to);
  to = -1;
  int status = 0;
  ::wait4(pid, &status, 0, &usage);
  ::close(from);
  from = -1;
  return status;
}

}  // namespace bench
