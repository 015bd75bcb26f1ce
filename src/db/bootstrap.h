// Opening the database at start: directory, file, pragmas, migrations and default rows.
#pragma once

#include <expected>
#include <filesystem>
#include <span>
#include <string>

#include "db/embedded_file.h"
#include "db/report.h"
#include "db/sqlite.h"

namespace db {

inline constexpr const char* DATABASE_FILE_NAME = "quillmore.db";

// Creates `data_dir` (and its parents), opens quillmore.db in it, sets the busy timeout,
// checks the file (check_database_file: a damaged one is refused with "Database file is
// damaged, left unchanged: " and the problem, one that could not be read with "could not
// read the database file: " and the reason, anything else that stops the check, such as a
// lock held past the timeout, fails as the pragma step), sets the other pragmas, applies
// MIGRATIONS (each applied one reported to `report`) and seeds the defaults. Yields the open
// connection, or the message of the first failing step; on failure the connection is closed
// and a refused file is unchanged.
std::expected<Connection, std::string> init_database(const std::filesystem::path& data_dir,
                                                     const ReportLine& report);

// As above for a database file of any name: creates the file's parent directories and
// opens `db_file` itself (the command-line driver and the HTTP twin use this).
std::expected<Connection, std::string> init_database_file(const std::filesystem::path& db_file,
                                                          const ReportLine& report);

// As init_database, for a data directory that the path resolver may have failed to give
// ("Failed to resolve app data dir: " + its error).
std::expected<Connection, std::string> init_database(
    const std::expected<std::filesystem::path, std::string>& resolved_data_dir,
    const ReportLine& report);

// Applies each script not yet recorded in `migrations`, each in its own transaction
// together with its record, reporting "Applied migration: NAME" per applied script. A
// failing look-up of the record stops the run ("Failed to look up migration NAME: ...").
std::expected<void, std::string> run_migrations(Connection& conn,
                                                std::span<const EmbeddedFile> migrations,
                                                const ReportLine& report);

// Creates the Inbox area and project when absent, and the default tags when none exist. A
// failing look-up is an error that stops the seeding, never taken for "absent".
std::expected<void, std::string> seed_defaults(Connection& conn);

}  // namespace db
