// quillmore-invoke DBPATH: drives the command dispatcher from standard input, one JSON
// request per line, one answer line per request. Used by tests, benchmarks and fuzzing.
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/dispatch_command.h"
#include "dispatch/open_store.h"
#include "dispatch/reply_memory.h"
#include "system_info/file_size_limit.h"
#include "tools/invoke/invoke_line.h"

namespace {

constexpr int EXIT_BOOTSTRAP_FAILED = 101;

// Writes every piece whole, in order, resuming after partial writes.
bool write_all(int fd, std::initializer_list<std::string_view> pieces) {
  std::vector<iovec> parts;
  for (std::string_view piece : pieces) {
    if (!piece.empty()) parts.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  std::size_t first = 0;
  while (first < parts.size()) {
    const ssize_t written =
        ::writev(fd, parts.data() + first, static_cast<int>(parts.size() - first));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    for (auto left = static_cast<std::size_t>(written); left > 0 && first < parts.size();) {
      const std::size_t taken = std::min(left, parts[first].iov_len);
      parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + taken;
      parts[first].iov_len -= taken;
      left -= taken;
      if (parts[first].iov_len == 0) ++first;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  dispatch::reuse_reply_memory();
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DBPATH\n", argv[0]);
    return 2;
  }
  system_info::fail_writes_past_file_size_limit();
  // Standard output carries only answer lines, so the store's report goes to standard error.
  auto store = dispatch::open_store(argv[1], db::report_to(stderr));
  if (!store) {
    std::fprintf(stderr, "%s\n", store.error().c_str());
    return EXIT_BOOTSTRAP_FAILED;
  }
  db::DbState* const state = store->get();

  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    const invoke::AnswerPieces answer = invoke::answer_pieces(line, state);
    // Each answer is out before the next request is read, so a reader may wait on it.
    if (!write_all(STDOUT_FILENO, {answer.head, answer.body, answer.tail, "\n"})) return 1;
  }
  return 0;
}
