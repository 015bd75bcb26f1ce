// The HTTP server of quillmore-http, hardened against clients that hold connections open:
// any web page in the user's browser, or any local program, can open them.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "tools/http/connection_gate.h"

namespace http_twin {

struct ServerLimits {
  // How long a connection may wait for its first or next request.
  std::chrono::milliseconds idle{5'000};
  // How long a request's head (request line and headers) may take to arrive, counted from
  // its first byte; a client trickling bytes cannot stretch it. The head waits in the
  // connection gate, without a worker.
  std::chrono::milliseconds head_read{5'000};
  // How long its body may take once the head is in, on a worker.
  std::chrono::milliseconds body_read{5'000};
  // How long an answer may take to leave, counted from its first byte.
  std::chrono::milliseconds reply_write{30'000};
  // Requests whose head is in, served at once.
  std::size_t workers = 128;
  // Far beyond the largest write the page sends (a task with its notes and checklist).
  std::size_t max_body = 16 * 1024 * 1024;
  std::size_t max_head = 64 * 1024;
  // Requests on one connection before it is closed: a browser reuses a connection for
  // every request of a session.
  std::size_t requests_per_connection = 10'000;
};

// A server whose connections keep to `limits`: a connection waits for each request in the
// connection gate and takes a worker only once the request's head is in; a connection that
// sends nothing within the idle time, does not finish its head or body in time, sends more
// than a head and the largest body, or does not take its answer in time, is closed.
class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(ServerLimits limits = {});
  ~GuardedServer() override;

  // Once bound: lets the system queue as many connections as it allows while they are
  // accepted. The library's short queue drops the rest, and a dropped connection is retried
  // only a second or more later. False when the socket refuses.
  bool widen_listen_queue();

  // Reads the body of `request`, the request being served, into `body` through `content`,
  // stopping at the first byte past the largest body however the body is framed or
  // encoded, so that it never holds more than that. True when the whole body is in `body`.
  // False when it is too large or cannot be read: `response` then has its status (413 for
  // a body over the limit, which the error handler of install_request_guards words), the
  // rest of the body stays unread and the connection closes after the answer. Only in a
  // handler the server runs.
  bool read_body(const httplib::Request& request, const httplib::ContentReader& content,
                 httplib::Response& response, std::string& body) const;

 private:
  bool process_and_close_socket(socket_t sock) override;
  // Hands `connection`, whose head is in, to a worker.
  void start_serving(WaitingConnection connection);
  // Serves the request whose head `connection` holds, and each next one that arrives within
  // a moment of its answer, then sends the connection back to the gate for its next
  // request, or closes it.
  void serve(WaitingConnection connection);

  ServerLimits limits_;
  std::unique_ptr<httplib::ThreadPool> workers_;
  std::unique_ptr<ConnectionGate> gate_;
};

// Refuses before routing (and before a body is read) each request that refuse_framing or
// refuse_request refuses, and closes its connection, since the unread body would otherwise
// be taken for the next request. Marks every answer "X-Content-Type-Options: nosniff", and
// answers every error as JSON {"error": text} (413 "request body is larger than 16 MiB" for a
// body over the limit however it is framed). `port` is read for each request, so it may be
// set once the server is bound.
void install_request_guards(httplib::Server& server, const std::atomic<int>& port,
                            const ServerLimits& limits = {});

}  // namespace http_twin
