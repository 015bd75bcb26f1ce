// The one way a data command reaches the connection: under the DbState lock, and leaving
// the connection fit for the next command whatever this one met.
#pragma once

#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "db/db_state.h"
#include "dispatch/store_recovery.h"

namespace dispatch {

// What every write is answered once a command has met damage, before the damage itself; the
// same words as the refusal of a damaged file at start.
inline constexpr const char* DAMAGE_REFUSAL = "Database file is damaged, left unchanged: ";

// Runs `work(conn)` with the lock held and yields its result (a std::expected with a text
// error). A connection that trouble left closed is opened again first; when that fails, the
// reason is the result and `work` is not called. An exception escaping `work` is answered
// with "out of memory" (std::bad_alloc) or a text naming the fault. After an exception, an
// I/O error, damage or a lack of memory, whatever the work left open is rolled back and the
// connection is opened again, so the next command reads what the file holds. Damage met by a
// failing command is kept in `state.damage`, for the writes after it to be refused (see
// dispatch_command). The lock is released on every path.
template <typename Work>
auto with_locked_connection(db::DbState& state, Work&& work)
    -> std::invoke_result_t<Work, db::Connection&> {
  std::lock_guard<std::mutex> lock(state.mutex);
  if (auto open = ensure_open(state); !open) return std::unexpected(std::move(open.error()));
  (void)db::take_failure_kind(state.conn);
  std::string fault;
  try {
    auto result = std::forward<Work>(work)(state.conn);
    const db::FailureKind met = db::take_failure_kind(state.conn);
    if (met == db::FailureKind::damage && !result && state.damage.empty()) {
      state.damage = DAMAGE_REFUSAL + result.error();
    }
    if (met >= db::FailureKind::memory) reopen_after_trouble(state);
    return result;
  } catch (const std::bad_alloc&) {
    fault = "out of memory";
  } catch (const std::exception& thrown) {
    try {
      fault = std::string("store call failed unexpectedly: ") + thrown.what();
    } catch (const std::bad_alloc&) {
      fault = "out of memory";
    }
  } catch (...) {
    fault = "store call failed unexpectedly";
  }
  ++state.faults;
  reopen_after_trouble(state);
  return std::unexpected(std::move(fault));
}

}  // namespace dispatch
