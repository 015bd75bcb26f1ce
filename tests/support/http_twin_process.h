// quillmore-http started as a child process for a test, on a port the system picks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/spawned_process.h"

namespace testing_support {

// Starts `program` ("--port 0") on the database `db` serving the folder `page`, then reads
// its output until it says where it listens. The port, or 0 when it cannot be started or
// its output ends first.
inline int start_http_twin(SpawnedProcess& server, const std::string& program,
                           const std::filesystem::path& db, const std::filesystem::path& page) {
  if (!server.start({program, "--port", "0", "--db", db.string(), "--static", page.string()})) {
    return 0;
  }
  const std::string prefix = "Listening on http://127.0.0.1:";
  while (auto line = server.read_line()) {
    if (line->starts_with(prefix)) return std::stoi(line->substr(prefix.size()));
  }
  return 0;
}

}  // namespace testing_support
