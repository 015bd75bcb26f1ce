#include "tools/http/guarded_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "tools/http/api_request.h"
#include "tools/http/plain_body.h"
#include "tools/http/request_framing.h"
#include "tools/http/request_guard.h"

namespace http_twin {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events` or `deadline` passes; false on the deadline or an
// error. A hang-up counts as ready, so the next read or write reports it.
bool wait_until(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd, events, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

void address_of(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  if ((peer ? ::getpeername(fd, raw, &size) : ::getsockname(fd, raw, &size)) != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

// What the worker serving a request learns about it that the library does not pass on:
// whether the connection must close after the answer, and whether the body ran past the
// limit (the library then answers 400, which the error handler makes 413).
struct RequestOutcome {
  bool close_after = false;
  bool body_over_limit = false;
  bool read_failed = false;  // the deadline passed or the client went: the body is unread
};
thread_local RequestOutcome* current_request = nullptr;

// One request's reads and writes on a connection, against the request's deadlines rather
// than a timeout per call, which each byte of a trickle would restart. It starts with the
// bytes the gate read, and reads no more than a head and the largest body.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(int fd, const ServerLimits& limits, std::string received, RequestOutcome& outcome)
      : fd_(fd),
        limits_(limits),
        outcome_(outcome),
        received_(std::move(received)),
        read_deadline_(Clock::now() + limits.body_read),
        bytes_left_(limits.max_head + limits.max_body + CHUNK_FRAMING_ALLOWANCE) {}

  // The bytes read past this request: the start of the next one.
  std::string take_unread() { return received_.substr(start_); }

  bool is_readable() const override {
    return buffered() > 0 || wait_until(fd_, POLLIN, read_deadline_);
  }
  bool is_writable() const override {
    return wait_until(fd_, POLLOUT, write_deadline_.value_or(Clock::now() + limits_.reply_write));
  }

  // The request's lines are read a byte at a time: each read is served from what one recv
  // brought in, not by a poll and a recv of its own.
  ssize_t read(char* ptr, size_t size) override {
    if (bytes_left_ == 0) {
      outcome_.body_over_limit = true;
      return -1;
    }
    if (buffered() == 0) {
      if (!wait_until(fd_, POLLIN, read_deadline_)) {
        outcome_.read_failed = true;
        return -1;
      }
      received_.resize(RECV_BYTES);
      ssize_t got;
      do got = ::recv(fd_, received_.data(), received_.size(), 0);
      while (got < 0 && errno == EINTR);
      received_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      start_ = 0;
      if (got <= 0) {
        outcome_.read_failed = true;
        return got;
      }
    }
    const std::size_t taken = std::min({size, buffered(), bytes_left_});
    std::memcpy(ptr, received_.data() + start_, taken);
    start_ += taken;
    bytes_left_ -= taken;
    return static_cast<ssize_t>(taken);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!write_deadline_) write_deadline_ = Clock::now() + limits_.reply_write;
    if (!wait_until(fd_, POLLOUT, *write_deadline_)) return -1;
    ssize_t sent;
    do sent = ::send(fd_, ptr, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    address_of(fd_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    address_of(fd_, false, ip, port);
  }
  socket_t socket() const override { return fd_; }

 private:
  // A chunked body's size lines and line ends, beyond its data.
  static constexpr std::size_t CHUNK_FRAMING_ALLOWANCE = 64 * 1024;
  static constexpr std::size_t RECV_BYTES = 16 * 1024;

  std::size_t buffered() const { return received_.size() - start_; }

  int fd_;
  const ServerLimits& limits_;
  RequestOutcome& outcome_;
  std::string received_;
  std::size_t start_ = 0;  // the part of `received_` before it has been read
  Clock::time_point read_deadline_;
  std::optional<Clock::time_point> write_deadline_;
  std::size_t bytes_left_;
};

void close_socket(int fd) {
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

// How long a worker waits for the next request after an answer before the gate takes over.
constexpr std::chrono::milliseconds NEXT_REQUEST_GRACE{1};

// Adds to `connection.received` what has arrived within `wait`, without blocking past it.
// False (the connection closed) when the client has gone.
bool receive_waiting(WaitingConnection& connection, std::chrono::milliseconds wait) {
  pollfd watched{connection.fd, POLLIN, 0};
  if (::poll(&watched, 1, static_cast<int>(wait.count())) <= 0) return true;
  char buffer[16 * 1024];
  ssize_t got;
  do got = ::recv(connection.fd, buffer, sizeof buffer, MSG_DONTWAIT);
  while (got < 0 && errno == EINTR);
  if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
    close_socket(connection.fd);
    return false;
  }
  if (got > 0) connection.received.append(buffer, static_cast<std::size_t>(got));
  return true;
}

}  // namespace

GuardedServer::GuardedServer(ServerLimits limits)
    : limits_(limits), workers_(std::make_unique<httplib::ThreadPool>(limits_.workers)) {
  // The library's own pool only takes each new connection to the gate.
  new_task_queue = [] { return new httplib::ThreadPool(2); };
  set_payload_max_length(limits_.max_body);
  set_keep_alive_max_count(limits_.requests_per_connection);
  gate_ = std::make_unique<ConnectionGate>(
      GateLimits{limits_.idle, limits_.head_read, limits_.max_head},
      [this](WaitingConnection connection) {
        auto* waiting = new WaitingConnection(std::move(connection));
        workers_->enqueue([this, waiting] {
          serve(std::move(*waiting));
          delete waiting;
        });
      });
}

GuardedServer::~GuardedServer() {
  // Workers finishing their requests still send connections back to the gate.
  workers_->shutdown();
  gate_.reset();
}

bool GuardedServer::widen_listen_queue() { return ::listen(svr_sock_, SOMAXCONN) == 0; }

bool GuardedServer::read_body(const httplib::Request& request,
                              const httplib::ContentReader& content, httplib::Response& response,
                              std::string& body) const {
  const std::size_t limit = limits_.max_body;
  body.clear();
  // A stated length has been judged against the limit already. A chunked body gets the
  // whole allowance up front: its pages cost memory only once written, and it is never
  // copied into a larger buffer while both are held.
  std::size_t room = limit;
  if (request.has_header("Content-Length")) {
    const std::string stated = request.get_header_value("Content-Length");
    std::from_chars(stated.data(), stated.data() + stated.size(), room);
  }
  body.reserve(std::min(room, limit));
  bool over_limit = false;
  const bool whole = content([&](const char* data, std::size_t size) {
    if (size > limit - body.size()) {
      over_limit = true;
      return false;
    }
    // A decoded body may outgrow its stated length; it still grows no further than the limit.
    if (size > body.capacity() - body.size()) {
      body.reserve(std::min(limit, std::max(body.capacity() * 2, body.size() + size)));
    }
    body.append(data, size);
    return true;
  });
  if (whole) return true;
  body.clear();
  body.shrink_to_fit();
  if (current_request != nullptr) {
    current_request->close_after = true;
    current_request->body_over_limit = over_limit;
  }
  if (over_limit) {
    response.status = 413;
  } else if (response.status < 400) {
    response.status = 400;
  }
  return false;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  WaitingConnection connection{sock, {}, 0, false};
  // A browser's request usually arrives with its connection: it goes to a worker at once.
  if (!receive_waiting(connection, std::chrono::milliseconds(0))) return true;
  if (has_whole_head(connection.received)) {
    start_serving(std::move(connection));
  } else {
    gate_->wait_for_request(std::move(connection));
  }
  return true;
}

void GuardedServer::start_serving(WaitingConnection connection) {
  auto* waiting = new WaitingConnection(std::move(connection));
  workers_->enqueue([this, waiting] {
    serve(std::move(*waiting));
    delete waiting;
  });
}

void GuardedServer::serve(WaitingConnection connection) {
  for (;;) {
    RequestOutcome outcome;
    DeadlineStream stream(connection.fd, limits_, std::move(connection.received), outcome);
    current_request = &outcome;
    ++connection.requests;
    bool connection_closed = false;
    const bool last = connection.requests >= limits_.requests_per_connection || !is_running();
    const bool served = process_request(stream, last, connection_closed, nullptr);
    current_request = nullptr;
    if (outcome.close_after || outcome.body_over_limit) {
      // The rest of the body was never read: it is drained, not taken for a request.
      ::shutdown(connection.fd, SHUT_WR);
      gate_->wait_for_request({connection.fd, {}, connection.requests, /*draining=*/true});
      return;
    }
    if (!served || connection_closed || last || outcome.read_failed) {
      close_socket(connection.fd);
      return;
    }
    connection.received = stream.take_unread();
    // A client that sends its next request as soon as it has its answer is served again
    // here, without a round through the gate; any other waits there.
    if (!has_whole_head(connection.received) && !receive_waiting(connection, NEXT_REQUEST_GRACE)) {
      return;
    }
    if (!has_whole_head(connection.received)) {
      gate_->wait_for_request(std::move(connection));
      return;
    }
  }
}

void install_request_guards(httplib::Server& server, const std::atomic<int>& port,
                            const ServerLimits& limits) {
  server.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
  server.set_pre_routing_handler([&port, max_body = limits.max_body](
                                     const httplib::Request& request, httplib::Response& response) {
    auto refusal = refuse_framing(request, max_body);
    if (!refusal) refusal = refuse_request(request, port.load());
    if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
    if (current_request != nullptr) current_request->close_after = true;
    response.status = refusal->status;
    response.set_header("Connection", "close");
    response.set_content(error_body(refusal->error), "application/json");
    return httplib::Server::HandlerResponse::Handled;
  });
  const std::string too_large = body_too_large_message(limits.max_body);
  server.set_error_handler([too_large](const httplib::Request&, httplib::Response& response) {
    if (current_request != nullptr && current_request->body_over_limit) response.status = 413;
    // An answer sent uncompressed has its body in a provider, not in `body`.
    if (has_answer(response)) return;
    const std::string text =
        response.status == 413 ? too_large : "HTTP " + std::to_string(response.status);
    response.set_content(error_body(text), "application/json");
  });
}

}  // namespace http_twin
