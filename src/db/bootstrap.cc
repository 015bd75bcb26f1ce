#include "db/bootstrap.h"

#include <sqlite3.h>

#include <initializer_list>
#include <system_error>

#include "db/file_check.h"
#include "db/migrations.h"
#include "db/uuid.h"

namespace db {
namespace {

struct DefaultTag {
  const char* label;
  const char* color;
};

// The tags that seed_defaults inserts, in this order, with sort_order 0 through 3.
constexpr DefaultTag DEFAULT_TAGS[] = {
    {"urgent", "#ff6b5c"},
    {"important", "#f5b34c"},
    {"focus", "#6c8bff"},
    {"waiting", "#9c9c9c"},
};

// Read-write and create let a missing file be made, and URI allows file: names. NOMUTEX drops
// SQLite's own per-connection mutex, so the connection must not be used from two threads at once.
constexpr int OPEN_FLAGS =
    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;

// Joins a step's prefix to the underlying error, e.g. "Failed to open database: " followed by the
// SQLite message.
std::unexpected<std::string> failure(std::string prefix, const std::string& error) {
  return std::unexpected(std::move(prefix) + error);
}

std::unexpected<std::string> migration_failure(const char* before, std::string_view name,
                                               const std::string& error) {
  return std::unexpected(std::string(before) + std::string(name) + ": " + error);
}

// The first column of the query's one row. A query that fails is an error, never a zero: a
// read error taken for "absent" would send seeding into inserts of rows that are there.
std::expected<std::int64_t, std::string> query_count(Connection& conn, std::string_view sql,
                                                     std::initializer_list<Value> params = {}) {
  auto stmt = prepare(conn, sql);
  if (!stmt) return std::unexpected(stmt.error());
  if (auto bound = bind_all(*stmt, params); !bound) return std::unexpected(bound.error());
  auto stepped = step(*stmt);
  if (!stepped) return std::unexpected(stepped.error());
  // A query that finishes without a row is an error too, so the caller never reads column 0 of
  // nothing.
  if (*stepped != Step::row) return std::unexpected(std::string("the query gave no row"));
  return column_integer(*stmt, 0);
}

void rollback_if_open(Connection& conn) {
  // sqlite3_get_autocommit is 0 only while a transaction is open, and SQLite may already have
  // rolled back after some errors. The ROLLBACK result is dropped so that the original error is
  // the one returned.
  if (sqlite3_get_autocommit(conn.handle) == 0) (void)execute_batch(conn, "ROLLBACK");
}

std::expected<void, std::string> apply_migration(Connection& conn, const EmbeddedFile& migration,
                                                 const ReportLine& report) {
  const std::string script(migration.text);
  // Dropping a table with foreign keys on would cascade into its children, and the
  // setting cannot change inside a transaction, so it is switched off around the script.
  const bool foreign_keys_off = script.find("DROP TABLE") != std::string::npos;
  if (foreign_keys_off) {
    if (auto done = execute_batch(conn, "PRAGMA foreign_keys = OFF;"); !done) {
      return migration_failure("Failed to disable FK for migration ", migration.name, done.error());
    }
  }
  if (auto done = execute_batch(conn, "BEGIN DEFERRED"); !done) {
    return migration_failure("Failed to start transaction for migration ", migration.name,
                             done.error());
  }
  // A failing script is rolled back as a whole, so a half-applied migration is never left behind.
  if (auto done = execute_batch(conn, script); !done) {
    rollback_if_open(conn);
    return std::unexpected("Migration " + std::string(migration.name) + " failed: " + done.error());
  }
  // The record goes in the same transaction as the script. If it fails, both roll back and the
  // next start retries the script.
  if (auto done =
          execute(conn, "INSERT INTO migrations (name) VALUES (?1)", {std::string(migration.name)});
      !done) {
    rollback_if_open(conn);
    return migration_failure("Failed to record migration ", migration.name, done.error());
  }
  if (auto done = execute_batch(conn, "COMMIT"); !done) {
    rollback_if_open(conn);
    return migration_failure("Failed to commit migration ", migration.name, done.error());
  }
  if (foreign_keys_off) {
    if (auto done = execute_batch(conn, "PRAGMA foreign_keys = ON;"); !done) {
      return migration_failure("Failed to re-enable FK after migration ", migration.name,
                               done.error());
    }
  }
  report("Applied migration: " + std::string(migration.name));
  return {};
}

}  // namespace

std::expected<void, std::string> run_migrations(Connection& conn,
                                                std::span<const EmbeddedFile> migrations,
                                                const ReportLine& report) {
  for (const EmbeddedFile& migration : migrations) {
    // COUNT(*) > 0 yields 1 when the name is recorded and 0 when it is not, so 1 skips the script.
    auto applied = query_count(conn, "SELECT COUNT(*) > 0 FROM migrations WHERE name = ?1",
                               {std::string(migration.name)});
    if (!applied) {
      return migration_failure("Failed to look up migration ", migration.name, applied.error());
    }
    if (*applied != 0) continue;
    // Stops at the first failure; migrations before it stay committed, and those after it are not
    // tried.
    if (auto done = apply_migration(conn, migration, report); !done) return done;
  }
  return {};
}

std::expected<void, std::string> seed_defaults(Connection& conn) {
  // Each default is checked by its fixed id, so a start after the rows exist inserts nothing.
  auto area = query_count(conn, "SELECT COUNT(*) > 0 FROM areas WHERE id = ?1",
                          {std::string("area-inbox")});
  if (!area) return failure("Failed to look up inbox area: ", area.error());
  if (*area == 0) {
    auto done = execute(conn,
                        "INSERT INTO areas (id, title, color, collapsed, sort_order) VALUES "
                        "(?1, 'Inbox', 'slate', 0, 0)",
                        {std::string("area-inbox")});
    if (!done) return failure("Failed to create inbox area: ", done.error());
  }
  // The project comes after the area because its area_id points at area-inbox and foreign keys are
  // on by this point.
  auto project = query_count(conn, "SELECT COUNT(*) > 0 FROM projects WHERE id = ?1",
                             {std::string("project-inbox")});
  if (!project) return failure("Failed to look up inbox project: ", project.error());
  if (*project == 0) {
    auto done = execute(conn,
                        "INSERT INTO projects (id, area_id, title, color, sort_order, archived) "
                        "VALUES (?1, ?2, 'Inbox', 'slate', 0, 0)",
                        {std::string("project-inbox"), std::string("area-inbox")});
    if (!done) return failure("Failed to create inbox project: ", done.error());
  }
  // Tags are counted as a whole. Deleting some tags never brings the defaults back, but an empty
  // table gets all four again at the next start.
  auto tags = query_count(conn, "SELECT COUNT(*) FROM tag_definitions");
  if (!tags) return failure("Failed to count default tags: ", tags.error());
  if (*tags == 0) {
    std::int64_t position = 0;
    for (const DefaultTag& tag : DEFAULT_TAGS) {
      // position++ gives sort orders 0, 1, 2, 3 in list order; each tag gets a fresh id from
      // new_uuid.
      auto done = execute(
          conn,
          "INSERT INTO tag_definitions (id, label, color, sort_order) VALUES (?1, ?2, ?3, ?4)",
          {new_uuid(), std::string(tag.label), std::string(tag.color), position++});
      if (!done) return failure("Failed to create default tag: ", done.error());
    }
  }
  return {};
}

std::expected<Connection, std::string> init_database(const std::filesystem::path& data_dir,
                                                     const ReportLine& report) {
  return init_database_file(data_dir / DATABASE_FILE_NAME, report);
}

std::expected<Connection, std::string> init_database_file(const std::filesystem::path& db_file,
                                                          const ReportLine& report) {
  std::error_code error;
  // A bare file name has no parent, so the folder step is skipped. create_directories succeeds
  // quietly when the folder already exists.
  if (db_file.has_parent_path()) std::filesystem::create_directories(db_file.parent_path(), error);
  if (error) return failure("Failed to create app data dir: ", error.message());

  const std::string path = db_file.string();
  // SQLite takes a C string, so an embedded NUL would silently cut the path short and open a
  // different file.
  if (path.find('\0') != std::string::npos) {
    return failure("Failed to open database: ", "path contains a NUL byte");
  }
  auto conn = open_connection(path, OPEN_FLAGS);
  if (!conn) return failure("Failed to open database: ", conn.error());
  // SQLite quietly opens a file it may not write read-only; every change the user then made
  // would be shown and lost.
  if (sqlite3_db_readonly(conn->handle, "main") == 1) {
    return failure("Failed to open database: ", sqlite3_errstr(SQLITE_READONLY));
  }

  // The busy timeout comes first: the journal-mode switch and the check below both need a
  // lock that another process may hold for a moment.
  if (auto done = execute_batch(*conn, "PRAGMA busy_timeout = 5000;"); !done) {
    return failure("Failed to set pragmas: ", done.error());
  }
  // Before anything writes: a damaged file is left exactly as it was found. Only damage is
  // called damage: a sound file behind a lock, in a read-only folder or on a disk that failed
  // one read must not look like one a user should delete.
  if (auto checked = check_database_file(*conn); !checked) {
    switch (checked.error().fault) {
      case FileFault::damaged:
        return failure("Database file is damaged, left unchanged: ", checked.error().message);
      case FileFault::unreadable:
        return failure("could not read the database file: ", checked.error().message);
      case FileFault::blocked:
        break;
    }
    return failure("Failed to set pragmas: ", checked.error().message);
  }
  // WAL and foreign keys are set only after the check, so a refused file is never switched to WAL.
  if (auto done = execute_batch(*conn,
                                "PRAGMA journal_mode = WAL;"
                                "PRAGMA foreign_keys = ON;");
      !done) {
    return failure("Failed to set pragmas: ", done.error());
  }
  // IF NOT EXISTS makes this a no-op on later starts; the UNIQUE name is what run_migrations looks
  // up.
  if (auto done = execute_batch(*conn,
                                "CREATE TABLE IF NOT EXISTS migrations ("
                                "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "name TEXT NOT NULL UNIQUE, "
                                "applied_at TEXT NOT NULL DEFAULT (datetime('now')))");
      !done) {
    return failure("Failed to create migrations table: ", done.error());
  }
  // Migration errors already carry their own prefix, so they are passed on as they are.
  if (auto done = run_migrations(*conn, MIGRATIONS, report); !done) {
    return std::unexpected(done.error());
  }
  if (auto done = seed_defaults(*conn); !done) return std::unexpected(done.error());
  return std::move(*conn);
}

std::expected<Connection, std::string> init_database(
    const std::expected<std::filesystem::path, std::string>& resolved_data_dir,
    const ReportLine& report) {
  // A resolver failure is reported before any file work happens.
  if (!resolved_data_dir) {
    return failure("Failed to resolve app data dir: ", resolved_data_dir.error());
  }
  return init_database(*resolved_data_dir, report);
}

}  // namespace db
