// The application's shared database state: the one connection behind one lock.
#pragma once

#include <mutex>

#include "db/sqlite.h"

namespace db {

struct DbState {
  std::mutex mutex;
  Connection conn;        // guarded by mutex
  bool poisoned = false;  // guarded by mutex; once set, stays set for the run
};

}  // namespace db
