// Where connections wait for their next request without holding a worker: one thread polls
// them all and hands a connection on only once the head of its request (request line and
// headers) has arrived whole. A client trickling its head a byte at a time, or keeping a
// connection idle, costs a descriptor and a buffer, never a worker.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace http_twin {

struct WaitingConnection {
  int fd = -1;
  std::string received;      // bytes read and not yet used: the start of the next request
  std::size_t requests = 0;  // answered on this connection so far
  // Answered and shut for sending, with the rest of its request unread: nothing more is
  // read, and it is closed once the client has acknowledged the answer (or the drain time
  // ends), so that closing does not reset the connection before the answer has reached it.
  bool draining = false;
};

struct GateLimits {
  std::chrono::milliseconds idle{5'000};   // for the first byte of a request
  std::chrono::milliseconds head{5'000};   // for the rest of its head, from that byte on
  std::size_t max_head = 64 * 1024;        // longer heads are refused with 431
  std::chrono::milliseconds drain{1'000};  // for a refused request's answer to be taken
};

// True when `received` holds a request's whole head: the blank line that ends it.
bool has_whole_head(const std::string& received);

class ConnectionGate {
 public:
  // `ready` gets each connection whose head has arrived, on the gate's thread; it must only
  // hand it on. A connection that closes, passes a deadline or sends too long a head is
  // closed by the gate.
  ConnectionGate(GateLimits limits, std::function<void(WaitingConnection)> ready);
  ~ConnectionGate();  // closes every connection still waiting
  ConnectionGate(const ConnectionGate&) = delete;
  ConnectionGate& operator=(const ConnectionGate&) = delete;

  // Takes `connection` to wait for its next request; from any thread.
  void wait_for_request(WaitingConnection connection);

 private:
  struct Waiting {
    WaitingConnection connection;
    std::chrono::steady_clock::time_point deadline;
    bool started = false;  // a byte of the request has arrived
  };

  void run();
  // False when the connection is done with: handed on or closed.
  bool take_bytes(Waiting& waiting);
  void add(WaitingConnection connection);

  GateLimits limits_;
  std::function<void(WaitingConnection)> ready_;
  int wake_[2] = {-1, -1};
  std::mutex mutex_;
  std::vector<WaitingConnection> arriving_;
  bool stopping_ = false;
  std::vector<Waiting> waiting_;  // the gate thread's own
  std::thread thread_;
};

}  // namespace http_twin
