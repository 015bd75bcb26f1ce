// The setup hook: what the program does once its window exists, before the page is served.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "app/early_snapshot.h"
#include "db/db_state.h"
#include "db/instance_lock.h"

namespace shell {
struct App;
}

namespace app {

// The state that commands reach: owned here for the life of the process.
struct SharedState {
  db::InstanceLock lock;
  std::unique_ptr<db::DbState> db;
  EarlySnapshot early;  // last, so its reader ends before the store it reads goes away
};

// In order, stopping at the first failure: lock the application-data directory against a
// second program, open and migrate the database in it, keep it in `state`, start reading
// its snapshot for the page, build and install the menu bar, register the menu-event handler.
// The error is the failed step's own message.
std::expected<void, std::string> setup_app(shell::App& app, SharedState& state);

}  // namespace app
