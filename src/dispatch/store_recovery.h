// Bringing the store's connection back to what the file holds after a command met trouble.
#pragma once

#include <expected>
#include <string>

#include "db/db_state.h"

namespace dispatch {

// Call with the lock held. Yields nothing when `state.conn` is open, otherwise opens the file
// again and yields nothing once it is, or the reason it cannot be opened (also "out of
// memory"); never throws.
std::expected<void, std::string> ensure_open(db::DbState& state);

// Call with the lock held, after a command met an I/O error, damage, a lack of memory or a
// fault: rolls back what is left open and opens the file again, closing first, so that what
// the connection reads next is what a restart would read (a log written but not acknowledged
// is replayed, or dropped, exactly as at a restart). A file that cannot be opened again leaves
// the connection closed; the next command tries again.
void reopen_after_trouble(db::DbState& state) noexcept;

}  // namespace dispatch
