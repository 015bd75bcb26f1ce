// The check of an existing database file at start, before anything is written to it.
#pragma once

#include <expected>
#include <string>

#include "db/sqlite.h"

namespace db {

// Why a file failed the check: `damaged` only for what the file's bytes show (SQLite's
// corruption and not-a-database errors, or a b-tree page that cannot be what points to it);
// otherwise the file may be sound and something else is in the way (a lock another program
// holds past the busy timeout, a folder or file that cannot be written, a failing disk).
struct FileCheckFailure {
  bool damaged = false;
  std::string message;
};

// Reads the schema, then every interior page of every b-tree that the schema names (not the
// leaves, which are nearly all of a file: the cost stays near SQLite's own open), checking
// each page's kind, its cells and the pages it points to. When the file's write-ahead log
// holds pages the file itself lacks, the walk would read old pages, so SQLite's full quick
// check runs instead. Holds one read transaction throughout and writes nothing.
std::expected<void, FileCheckFailure> check_database_file(Connection& conn);

// SQLite's quick check of every page of the file, classified as above.
std::expected<void, FileCheckFailure> full_quick_check(Connection& conn);

}  // namespace db
