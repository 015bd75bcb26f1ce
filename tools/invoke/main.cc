// quillmore-invoke DBPATH: drives the command dispatcher from standard input, one JSON
// request per line, one answer line per request. Used by tests, benchmarks and fuzzing.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "db/bootstrap.h"
#include "db/db_state.h"
#include "dispatch/dispatch_command.h"
#include "tools/invoke/invoke_line.h"

namespace {

constexpr int EXIT_BOOTSTRAP_FAILED = 101;

// The bootstrap reports applied migrations on standard output; here that stream carries
// only answer lines, so the report goes to standard error instead.
std::expected<db::Connection, std::string> bootstrap_quietly(const std::string& db_path) {
  std::fflush(stdout);
  const int saved_stdout = ::dup(STDOUT_FILENO);
  if (saved_stdout >= 0) ::dup2(STDERR_FILENO, STDOUT_FILENO);
  auto conn = db::init_database_file(db_path);
  std::fflush(stdout);
  if (saved_stdout >= 0) {
    ::dup2(saved_stdout, STDOUT_FILENO);
    ::close(saved_stdout);
  }
  return conn;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DBPATH\n", argv[0]);
    return 2;
  }
  auto conn = bootstrap_quietly(argv[1]);
  if (!conn) {
    std::fprintf(stderr, "%s\n", conn.error().c_str());
    return EXIT_BOOTSTRAP_FAILED;
  }
  db::DbState db_state;
  db_state.conn = std::move(*conn);
  lib::StateRegistry state{&db_state};

  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::string answer = invoke::answer_line(line, state);
    answer.push_back('\n');
    // Each answer is out before the next request is read, so a reader may wait on it.
    if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() ||
        std::fflush(stdout) != 0) {
      return 1;
    }
  }
  return 0;
}
