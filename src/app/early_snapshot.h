// The store's snapshot read while the window's page is still loading, so the page's first
// "load_all" is answered without waiting for the read.
#pragma once

#include <cstdint>
#include <optional>
#include <thread>

#include "db/db_state.h"
#include "dispatch/reply.h"

namespace app {

// Which opening of the store's file, and its count of changed rows; unknown when the store
// could not be asked.
struct ChangeMark {
  std::uint64_t opening = 0;
  long long changes = -1;

  bool known() const { return changes >= 0; }
  bool operator==(const ChangeMark&) const = default;
};

struct EarlySnapshot {
  std::thread reader;
  std::optional<dispatch::Reply> reply;  // written by `reader`, read once it is joined
  ChangeMark changes_before;             // the connection's marks around the read
  ChangeMark changes_after;
  bool started = false;
  bool taken = false;

  EarlySnapshot() = default;
  EarlySnapshot(const EarlySnapshot&) = delete;
  EarlySnapshot& operator=(const EarlySnapshot&) = delete;
  ~EarlySnapshot();
};

// Starts reading the snapshot of `store` on a thread of its own. Call once, after the store
// is open; a null store starts nothing.
void start_early_snapshot(EarlySnapshot& early, db::DbState* store);

// The "load_all" answer read early, exactly as "load_all" would answer now: only the first
// call yields it, and only when it was read whole and nothing has been written to the store
// since. Otherwise nothing, and the caller runs the command itself. Waits for the read
// when it is still running.
std::optional<dispatch::Reply> take_early_snapshot(EarlySnapshot& early, db::DbState* store);

}  // namespace app
