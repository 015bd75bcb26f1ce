#include "tools/http/connection_gate.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace http_twin {
namespace {

using Clock = std::chrono::steady_clock;

void close_connection(int fd) {
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

// How often a draining connection is asked whether its answer has been acknowledged: the
// kernel tells no poll about it.
constexpr std::chrono::milliseconds DRAIN_CHECK{2};

// True once every byte sent on `fd`, its end included, has been acknowledged by the client.
bool answer_acknowledged(int fd) {
  int unacknowledged = 0;
  return ::ioctl(fd, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged == 0;
}

// Closes a draining connection. What of the request already waits in the socket, up to
// `most` bytes, is dropped first: a client that has sent all of a small refused request
// then sees the connection end, not reset. One still sending more is reset, which keeps
// the answer it already has.
void close_drained(int fd, std::size_t most) {
  char buffer[16 * 1024];
  for (std::size_t dropped = 0; dropped < most;) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    dropped += static_cast<std::size_t>(got);
  }
  close_connection(fd);
}

}  // namespace

bool has_whole_head(const std::string& received) {
  return received.find("\r\n\r\n") != std::string::npos ||
         received.find("\n\n") != std::string::npos;
}

ConnectionGate::ConnectionGate(GateLimits limits, std::function<void(WaitingConnection)> ready)
    : limits_(limits), ready_(std::move(ready)) {
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
  thread_ = std::thread([this] { run(); });
}

ConnectionGate::~ConnectionGate() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  if (wake_[1] >= 0) (void)!::write(wake_[1], "x", 1);
  thread_.join();
  for (Waiting& waiting : waiting_) close_connection(waiting.connection.fd);
  for (WaitingConnection& connection : arriving_) close_connection(connection.fd);
  for (int fd : wake_) {
    if (fd >= 0) ::close(fd);
  }
}

void ConnectionGate::wait_for_request(WaitingConnection connection) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) {
      close_connection(connection.fd);
      return;
    }
    arriving_.push_back(std::move(connection));
  }
  if (wake_[1] >= 0) (void)!::write(wake_[1], "x", 1);
}

void ConnectionGate::add(WaitingConnection connection) {
  if (connection.draining) {
    waiting_.push_back({std::move(connection), Clock::now() + limits_.drain, true});
    return;
  }
  const bool started = !connection.received.empty();
  if (has_whole_head(connection.received)) {
    ready_(std::move(connection));
    return;
  }
  const auto now = Clock::now();
  waiting_.push_back(
      {std::move(connection), now + (started ? limits_.head : limits_.idle), started});
}

bool ConnectionGate::take_bytes(Waiting& waiting) {
  WaitingConnection& connection = waiting.connection;
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (got <= 0) {
      close_connection(connection.fd);
      return false;
    }
    if (connection.draining) continue;
    if (!waiting.started) {
      // The time for the head runs from its first byte, however slowly the rest comes.
      waiting.started = true;
      waiting.deadline = Clock::now() + limits_.head;
    }
    connection.received.append(buffer, static_cast<std::size_t>(got));
    if (has_whole_head(connection.received)) {
      ready_(std::move(connection));
      return false;
    }
    if (connection.received.size() > limits_.max_head) {
      const std::string body = R"({"error":"request head is larger than )" +
                               std::to_string(limits_.max_head / 1024) + R"( KiB"})";
      const std::string answer =
          "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: application/json\r\n"
          "Content-Length: " +
          std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      (void)!::send(connection.fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      close_connection(connection.fd);
      return false;
    }
  }
}

void ConnectionGate::run() {
  std::vector<pollfd> watched;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
      std::vector<WaitingConnection> arrived = std::move(arriving_);
      arriving_.clear();
      for (WaitingConnection& connection : arrived) add(std::move(connection));
    }
    const auto now = Clock::now();
    std::erase_if(waiting_, [this, now](const Waiting& waiting) {
      const int fd = waiting.connection.fd;
      if (waiting.connection.draining) {
        if (waiting.deadline > now && !answer_acknowledged(fd)) return false;
        close_drained(fd, limits_.max_head);
        return true;
      }
      if (waiting.deadline > now) return false;
      close_connection(fd);
      return true;
    });
    auto next_deadline = now + std::chrono::seconds(60);
    watched.assign(1, pollfd{wake_[0], POLLIN, 0});
    for (const Waiting& waiting : waiting_) {
      // A draining connection is watched only for the client going away.
      const bool draining = waiting.connection.draining;
      watched.push_back({waiting.connection.fd, static_cast<short>(draining ? 0 : POLLIN), 0});
      next_deadline = std::min(next_deadline, draining ? now + DRAIN_CHECK : waiting.deadline);
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next_deadline - now);
    const int ready = ::poll(watched.data(), watched.size(), static_cast<int>(wait.count()) + 1);
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    if (watched[0].revents != 0) {
      char drained[256];
      while (::read(wake_[0], drained, sizeof drained) > 0) {
      }
    }
    // Connections arriving during the poll wait for the next pass, so the entries from
    // index 1 on are still the waiting ones, in order.
    std::vector<Waiting> still_waiting;
    still_waiting.reserve(waiting_.size());
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
      if (watched[i + 1].revents != 0 && !take_bytes(waiting_[i])) continue;
      still_waiting.push_back(std::move(waiting_[i]));
    }
    waiting_ = std::move(still_waiting);
  }
}

}  // namespace http_twin
