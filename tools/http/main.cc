// quillmore-http: the HTTP twin of the desktop bridge, for tests and for running the page
// in a browser. Serves "/api" over the same command dispatcher, and optionally the built
// page. Listens on 127.0.0.1 only.
#include <httplib.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "dispatch/dispatch_command.h"
#include "dispatch/open_store.h"
#include "dispatch/reply_memory.h"
#include "system_info/file_size_limit.h"
#include "tools/http/api_path.h"
#include "tools/http/api_request.h"
#include "tools/http/guarded_server.h"
#include "tools/http/plain_body.h"
#include "tools/http/static_files.h"

namespace {

constexpr int EXIT_BOOTSTRAP_FAILED = 101;
constexpr int EXIT_USAGE = 2;
constexpr const char* HOST = "127.0.0.1";

struct Options {
  int port = 0;
  std::string db_path;
  std::string static_dir;
};

int usage(const char* program, const char* problem) {
  std::fprintf(stderr, "%s\nusage: %s --db PATH [--port N] [--static DIR]\n", problem, program);
  return EXIT_USAGE;
}

bool parse_port(std::string_view text, int& port) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  return error == std::errc() && end == text.data() + text.size() && port >= 0 && port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
  system_info::fail_writes_past_file_size_limit();
  dispatch::reuse_reply_memory();
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return usage(argv[0], "missing value after an option");
    const char* value = argv[++i];
    if (flag == "--port") {
      if (!parse_port(value, options.port)) return usage(argv[0], "--port needs 0..65535");
    } else if (flag == "--db") {
      options.db_path = value;
    } else if (flag == "--static") {
      options.static_dir = value;
    } else {
      return usage(argv[0], "unknown option");
    }
  }
  if (options.db_path.empty()) return usage(argv[0], "--db is required");

  auto store = dispatch::open_store(options.db_path, db::report_to(stdout));
  if (!store) {
    std::fprintf(stderr, "%s\n", store.error().c_str());
    return EXIT_BOOTSTRAP_FAILED;
  }
  db::DbState* const state = store->get();

  http_twin::GuardedServer server;
  // A browser's edit is a small request and a small answer; without this each answer
  // would wait for the client's delayed acknowledgement of the one before.
  server.set_tcp_nodelay(true);
  std::atomic<int> bound_port{0};
  http_twin::install_request_guards(server, bound_port);
  // Every request runs the dispatcher on one of the server's worker threads; the
  // DbState lock inside each command keeps the single connection to one call at a time.
  const auto answer = [state](std::string_view method, const httplib::Request& request,
                              std::string_view body, httplib::Response& response) {
    const std::optional<std::string_view> path = http_twin::raw_api_path(request.target);
    if (!path) {
      response.status = 404;
      return;
    }
    http_twin::ApiAnswer answer = http_twin::answer_api_request(method, *path, body, state);
    response.status = answer.status;
    http_twin::send_uncompressed(response, std::move(answer.body), "application/json");
  };
  server.Get("/api(/.*)?", [answer](const httplib::Request& request, httplib::Response& response) {
    answer("GET", request, "", response);
  });
  // Every request that may carry a body, whatever its path, reads it within the limit here:
  // the library would read one that no handler takes whole into memory first.
  const auto with_body = [&server, answer](std::string_view method) {
    return [&server, answer, method](const httplib::Request& request, httplib::Response& response,
                                     const httplib::ContentReader& content) {
      std::string body;
      if (!server.read_body(request, content, response, body)) return;
      answer(method, request, body, response);
    };
  };
  server.Post(".*", with_body("POST"));
  server.Patch(".*", with_body("PATCH"));
  server.Put(".*", with_body("PUT"));
  server.Delete(".*", with_body("DELETE"));
  if (!options.static_dir.empty() && !http_twin::serve_static_files(server, options.static_dir)) {
    std::fprintf(stderr, "not a directory: %s\n", options.static_dir.c_str());
    return EXIT_USAGE;
  }

  int port = options.port;
  if (port == 0) {
    port = server.bind_to_any_port(HOST);
    if (port < 0) {
      std::fprintf(stderr, "cannot listen on %s\n", HOST);
      return 1;
    }
  } else if (!server.bind_to_port(HOST, port)) {
    std::fprintf(stderr, "cannot listen on %s:%d\n", HOST, port);
    return 1;
  }
  if (!server.widen_listen_queue()) {
    std::fprintf(stderr, "cannot listen on %s:%d\n", HOST, port);
    return 1;
  }
  bound_port = port;
  std::printf("Listening on http://%s:%d\n", HOST, port);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
