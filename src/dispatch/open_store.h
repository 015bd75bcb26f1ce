// The store a command-line program serves (quillmore-invoke, quillmore-http): its file opened and
// checked as the app opens its own, behind the lock every data command takes.
#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <string>

#include "db/db_state.h"
#include "db/report.h"

namespace dispatch {

// Opens (creating it when absent) and brings up to date the database file `db_file`, with the
// store's report lines handed to `report`. Yields the state to run commands with, or the
// message of the failed step; a damaged file is refused and left unchanged.
std::expected<std::unique_ptr<db::DbState>, std::string> open_store(
    const std::filesystem::path& db_file, const db::ReportLine& report);

}  // namespace dispatch
