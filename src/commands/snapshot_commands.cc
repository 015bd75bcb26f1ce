#include "commands/data_commands.h"
#include "commands/locked_call.h"
#include "models/lists.h"

namespace commands {

Result<models::AppState> load_all(db::DbState& state) {
  return with_locked_connection(state, [](db::Connection& conn) { return models::load_all(conn); });
}

}  // namespace commands
