// A program run as a child with both ends of its standard streams held by the benchmark,
// so requests and answers go through real pipes as they do for the shell's drivers.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

struct ChildDriver {
  pid_t pid = -1;
  int to = -1;
  int from = -1;
  std::string pending;
  rusage usage{};  // the child's resource use, filled in by finish()

  // Starts `argv[0]` with `argv`; its standard error is left as the benchmark's own.
  bool start(const std::vector<std::string>& argv);
  // Sends `bytes` whole.
  bool send(const std::string& bytes);
  // Waits for the next line of output and yields it without its line feed.
  bool read_line(std::string& line);
  // One request line out, its answer line back.
  bool round_trip(const std::string& line, std::string& answer);
  // Reads until the child closes its output; yields the number of bytes read.
  long long drain();
  // Closes the child's input and waits for it to end; yields its wait status.
  int finish();
};

}  // namespace bench
