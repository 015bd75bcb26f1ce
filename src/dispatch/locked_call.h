// The one way a data command reaches the connection: under the DbState lock, refusing
// once the lock has been poisoned, and poisoning it when a fault escapes the work.
#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "db/db_state.h"

namespace dispatch {

inline constexpr const char* POISONED_LOCK_MESSAGE = "poisoned lock: another task failed inside";

// Runs `work(conn)` with the lock held and yields its result (a std::expected with a text
// error). A poisoned lock yields POISONED_LOCK_MESSAGE without calling `work`. An
// exception escaping `work` marks the lock poisoned for the rest of the run and yields a
// text naming the fault; the lock is released on every path.
template <typename Work>
auto with_locked_connection(db::DbState& state, Work&& work)
    -> std::invoke_result_t<Work, db::Connection&> {
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.poisoned) return std::unexpected(std::string(POISONED_LOCK_MESSAGE));
  try {
    return std::forward<Work>(work)(state.conn);
  } catch (const std::exception& fault) {
    // The connection may be left mid-way (an open transaction, a half-read row), so no
    // later command may trust it.
    state.poisoned = true;
    return std::unexpected(std::string("store call failed unexpectedly: ") + fault.what());
  } catch (...) {
    state.poisoned = true;
    return std::unexpected(std::string("store call failed unexpectedly"));
  }
}

}  // namespace dispatch
