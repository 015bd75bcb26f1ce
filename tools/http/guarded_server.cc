#include "tools/http/guarded_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "tools/http/api_request.h"
#include "tools/http/plain_body.h"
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

// A connection whose reads and writes run against the current request's deadlines rather
// than a timeout per call, which each byte of a trickle would restart.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(int fd, const ServerLimits& limits) : fd_(fd), limits_(limits) {}

  // Waits for the next request's first byte for at most the idle time, then starts its clock.
  bool next_request() {
    if (buffered() == 0 && !wait_until(fd_, POLLIN, Clock::now() + limits_.idle)) return false;
    read_deadline_ = Clock::now() + limits_.request_read;
    write_deadline_.reset();
    return true;
  }

  bool is_readable() const override {
    return buffered() > 0 || wait_until(fd_, POLLIN, read_deadline_);
  }
  bool is_writable() const override {
    return wait_until(fd_, POLLOUT, write_deadline_.value_or(Clock::now() + limits_.reply_write));
  }

  // The request's lines are read a byte at a time: each read is served from what one recv
  // brought in, not by a poll and a recv of its own.
  ssize_t read(char* ptr, size_t size) override {
    if (buffered() == 0) {
      if (!wait_until(fd_, POLLIN, read_deadline_)) return -1;
      ssize_t got;
      do got = ::recv(fd_, buffer_.data(), buffer_.size(), 0);
      while (got < 0 && errno == EINTR);
      if (got <= 0) return got;
      start_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    const std::size_t taken = std::min(size, buffered());
    std::memcpy(ptr, buffer_.data() + start_, taken);
    start_ += taken;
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
  std::size_t buffered() const { return end_ - start_; }

  int fd_;
  const ServerLimits& limits_;
  std::array<char, 4096> buffer_{};
  std::size_t start_ = 0, end_ = 0;  // the part of `buffer_` not yet read
  Clock::time_point read_deadline_ = Clock::now();
  std::optional<Clock::time_point> write_deadline_;
};

}  // namespace

GuardedServer::GuardedServer(ServerLimits limits) : limits_(limits) {
  new_task_queue = [workers = limits_.workers] { return new httplib::ThreadPool(workers); };
  set_payload_max_length(limits_.max_body);
}

bool GuardedServer::widen_listen_queue() { return ::listen(svr_sock_, SOMAXCONN) == 0; }

bool GuardedServer::process_and_close_socket(socket_t sock) {
  DeadlineStream stream(sock, limits_);
  bool served = true;
  for (std::size_t left = keep_alive_max_count_; left > 0 && is_running(); --left) {
    if (!stream.next_request()) break;
    bool connection_closed = false;
    served = process_request(stream, left == 1, connection_closed, nullptr);
    if (!served || connection_closed) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}

void install_request_guards(httplib::Server& server, const std::atomic<int>& port,
                            const ServerLimits& limits) {
  server.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
  server.set_pre_routing_handler(
      [&port](const httplib::Request& request, httplib::Response& response) {
        const auto refusal = refuse_request(request, port.load());
        if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
        response.status = refusal->status;
        response.set_content(error_body(refusal->error), "application/json");
        return httplib::Server::HandlerResponse::Handled;
      });
  const std::string too_large =
      "request body is larger than " + std::to_string(limits.max_body / (1024 * 1024)) + " MiB";
  server.set_error_handler([too_large](const httplib::Request&, httplib::Response& response) {
    // An answer sent uncompressed has its body in a provider, not in `body`.
    if (has_answer(response)) return;
    const std::string text =
        response.status == 413 ? too_large : "HTTP " + std::to_string(response.status);
    response.set_content(error_body(text), "application/json");
  });
}

}  // namespace http_twin
