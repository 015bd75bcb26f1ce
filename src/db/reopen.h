// Opening the store's file again while the program runs, after trouble left the open
// connection's view in doubt.
#pragma once

#include <expected>
#include <string>

#include "db/sqlite.h"

namespace db {

// Opens the existing database file `path` with the settings of the connection made at start
// (busy timeout, write-ahead log, foreign keys), without creating, checking or migrating
// anything: the file was checked at start. Yields the connection, or the message of the
// first failing step (a file that is gone is not created anew).
std::expected<Connection, std::string> reopen_database_file(const std::string& path);

}  // namespace db
