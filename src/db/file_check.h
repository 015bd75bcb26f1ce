// The check of an existing database file at start, before anything is written to it.
#pragma once

#include <expected>
#include <string>

#include "db/sqlite.h"

namespace db {

// Why a file failed the check. `damaged` only for what the file's bytes show (SQLite's
// corruption and not-a-database errors, or a page that cannot be what points to it);
// `unreadable` when reading it failed (an I/O error: the bytes may well be sound); `blocked`
// when something else is in the way (a lock another program holds past the busy timeout, a
// folder or file that cannot be written).
enum class FileFault { damaged, unreadable, blocked };

struct FileCheckFailure {
  FileFault fault = FileFault::blocked;
  std::string message;  // what was found, or the reason reading or locking failed
};

// Checks every page of the file before anything is written to it, finding what SQLite's
// quick check finds: each b-tree's pages, cells, free blocks, key order and overflow chains,
// the list of free pages, pages used twice or never, rows lacking a value a column must hold
// and rows breaking a CHECK constraint. Reads the pages itself (a walk at about the cost of reading
// the file) when the file is all there is; when its write-ahead log holds newer pages, or the file
// is of a form the walk does not read (auto-vacuum), runs SQLite's check instead. Holds one read
// transaction throughout and writes nothing. The first finding, if any, is the failure's message.
std::expected<void, FileCheckFailure> check_database_file(Connection& conn);

// SQLite's own quick check of every page, its findings classified as above (a page it could
// not read is a failed read, not damage).
std::expected<void, FileCheckFailure> full_quick_check(Connection& conn);

}  // namespace db
