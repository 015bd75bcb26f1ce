// The HTTP server of quillmore-http, hardened against clients that hold connections open:
// any web page in the user's browser, or any local program, can open them.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace http_twin {

struct ServerLimits {
  // How long a connection may wait for its first or next request.
  std::chrono::milliseconds idle{5'000};
  // How long a request may take to arrive, request line, headers and body, counted from its
  // first byte; a client trickling bytes cannot stretch it.
  std::chrono::milliseconds request_read{5'000};
  // How long an answer may take to leave, counted from its first byte.
  std::chrono::milliseconds reply_write{30'000};
  // Connections served at once: each holds a worker while it is open, so these must be many
  // more than the idle connections a browser keeps, or than a hostile page can hold open.
  std::size_t workers = 128;
  // Far beyond the largest write the page sends (a task with its notes and checklist).
  std::size_t max_body = 16 * 1024 * 1024;
};

// A server whose connections keep to `limits`: a connection that sends nothing within the
// idle time, or does not finish its request or take its answer in time, is closed.
class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(ServerLimits limits = {});

  // Once bound: lets the system queue as many connections as it allows while the workers
  // accept them. The library's short queue drops the rest, and a dropped connection is
  // retried only a second or more later. False when the socket refuses.
  bool widen_listen_queue();

 private:
  bool process_and_close_socket(socket_t sock) override;

  ServerLimits limits_;
};

// Refuses before routing (and before a body is read) each request that refuse_request
// refuses, marks every answer "X-Content-Type-Options: nosniff", and answers every error
// as JSON {"error": text} (413 "request body is larger than 16 MiB" for an oversized body).
// `port` is read for each request, so it may be set once the server is bound.
void install_request_guards(httplib::Server& server, const std::atomic<int>& port,
                            const ServerLimits& limits = {});

}  // namespace http_twin
