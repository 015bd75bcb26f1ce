/*
 * Hands the file to db::init_database_file and, when it succeeds, moves the connection into a new
 * DbState; a failure passes its message on unchanged.
 */
#include "dispatch/open_store.h"

#include "db/bootstrap.h"

namespace dispatch {

std::expected<std::unique_ptr<db::DbState>, std::string> open_store(
    const std::filesystem::path& db_file, const db::ReportLine& report) {
  auto conn = db::init_database_file(db_file, report);
  if (!conn) return std::unexpected(conn.error());
  auto state = std::make_unique<db::DbState>();
  state->conn = std::move(*conn);
  return state;
}

}  // namespace dispatch
