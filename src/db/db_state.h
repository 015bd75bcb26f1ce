// The application's shared database state: the one connection behind one lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "db/sqlite.h"

namespace db {

struct DbState {
  std::mutex mutex;
  Connection conn;  // guarded by mutex; closed only while trouble keeps it from reopening
  // Guarded by mutex: the file of `conn`, kept once trouble has closed it, to open it again.
  std::string path;
  // Guarded by mutex: how often `conn` was opened again after trouble, so a caller comparing
  // the connection's counters across calls can tell it is no longer the same connection.
  std::uint64_t reopened = 0;
  // Guarded by mutex: faults (exceptions) that escaped a store call and were recovered from.
  std::uint64_t faults = 0;
  // Guarded by mutex: once a command has met damage in the file, the refusal every later
  // write gets, as a restart would refuse the file; empty while none was met.
  std::string damage;
};

}  // namespace db
