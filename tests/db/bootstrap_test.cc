/*
 * Tests database start-up. init_database creates the data directory and the file, and applies each
 * embedded migration once, reporting each applied one as a line. It seeds the Inbox area, the
 * Inbox project and four default tags only where they are missing, and refuses unopenable or
 * damaged files with a prefixed message and without writing. start() runs it with a sink that
 * collects the report as standard output would show it. count() reads one integer from a query and
 * gives -1 on failure. RunnerTest drives run_migrations on an in-memory database with hand-made
 * script lists.
 */
#include "db/bootstrap.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <thread>

#include "db/migrations.h"
#include "support/damaged_database.h"
#include "support/store_fixture.h"

namespace {

using testing_support::StoreTest;
using testing_support::TempDir;

// Keeps the start result together with every line reported during that start, so a test can check
// both.
struct Started {
  std::expected<db::Connection, std::string> conn;
  std::string out;
};

// A report sink that keeps each line as standard output would show it.
db::ReportLine kept_in(std::string& out) {
  // Each line gets a trailing newline, so two applied migrations read as two lines.
  return [&out](std::string_view line) { (out += line) += '\n'; };
}

Started start(const std::filesystem::path& dir) {
  std::string out;
  auto conn = db::init_database(dir, kept_in(out));
  return {std::move(conn), std::move(out)};
}

std::int64_t count(db::Connection& conn, const std::string& sql) {
  // No count or flag is -1, so a failing query shows up as a mismatch instead of a throw.
  return db::query_integer(conn, sql).value_or(-1);
}

TEST(Bootstrap, FirstStartCreatesMigratesAndSeeds) {
  TempDir dir;
  // Both levels of the data directory are missing at first; the start must create them.
  const auto data_dir = dir.path / "nested" / "com.quillmore";
  auto started = start(data_dir);
  ASSERT_TRUE(started.conn.has_value()) << started.conn.error();
  EXPECT_TRUE(std::filesystem::exists(data_dir / "quillmore.db"));

  // One line per migration, in table order, so the expected report follows the table; the two
  // checks below fix its first and last names.
  std::string expected;
  for (const auto& migration : db::MIGRATIONS) {
    expected += "Applied migration: " + std::string(migration.name) + "\n";
  }
  EXPECT_EQ(started.out, expected);
  EXPECT_EQ(db::MIGRATIONS.front().name, "001_initial_schema.sql");
  EXPECT_EQ(db::MIGRATIONS.back().name, "008_restore_indexes.sql");

  auto& conn = *started.conn;
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM migrations"), 8);
  EXPECT_EQ(count(conn,
                  "SELECT COUNT(*) FROM areas WHERE id = 'area-inbox' AND title = 'Inbox' "
                  "AND color = 'slate' AND collapsed = 0 AND sort_order = 0 AND "
                  "description IS NULL"),
            1);
  EXPECT_EQ(count(conn,
                  "SELECT COUNT(*) FROM projects WHERE id = 'project-inbox' AND area_id = "
                  "'area-inbox' AND title = 'Inbox' AND archived = 0"),
            1);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM areas"), 1);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM projects"), 1);
  // Each default tag must match its label, color and position exactly and have a 36-character id.
  EXPECT_EQ(count(conn,
                  "SELECT COUNT(*) FROM tag_definitions WHERE length(id) = 36 AND "
                  "((label = 'urgent' AND color = '#ff6b5c' AND sort_order = 0) OR "
                  "(label = 'important' AND color = '#f5b34c' AND sort_order = 1) OR "
                  "(label = 'focus' AND color = '#6c8bff' AND sort_order = 2) OR "
                  "(label = 'waiting' AND color = '#9c9c9c' AND sort_order = 3))"),
            4);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM tag_definitions"), 4);
  EXPECT_EQ(count(conn, "PRAGMA foreign_keys"), 1);
  // The busy timeout is in milliseconds; the lock test below depends on it.
  EXPECT_EQ(count(conn, "PRAGMA busy_timeout"), 5000);
}

// A second start on a complete database reports no line, and every count stays as the first start
// left it.
TEST(Bootstrap, SecondStartPrintsAndInsertsNothing) {
  TempDir dir;
  ASSERT_TRUE(start(dir.path).conn.has_value());
  auto again = start(dir.path);
  ASSERT_TRUE(again.conn.has_value());
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(count(*again.conn, "SELECT COUNT(*) FROM tag_definitions"), 4);
  EXPECT_EQ(count(*again.conn, "SELECT COUNT(*) FROM areas"), 1);
  EXPECT_EQ(count(*again.conn, "SELECT COUNT(*) FROM migrations"), 8);
}

// removal is SQL run after the first start; the *_after fields are the counts after the second
// start.
struct ReseedCase {
  const char* name;
  const char* removal;
  std::int64_t areas_after, projects_after, tags_after;
  bool area_row_kept;         // the renamed Inbox area row survives
  std::int64_t new_tag_rows;  // reseeded tags come with new ids
};

class Reseed : public ::testing::TestWithParam<ReseedCase> {};

// The first connection's lifetime ends with the block, before the second start opens the file. The
// Inbox is renamed, and the seeded tag ids are copied into old_tags, so reseeded rows can be told
// from kept ones.
TEST_P(Reseed, RestoresOnlyWhatIsMissing) {
  TempDir dir;
  {
    auto first = start(dir.path);
    ASSERT_TRUE(first.conn.has_value());
    ASSERT_TRUE(db::execute_batch(*first.conn,
                                  "UPDATE areas SET title = 'Renamed' WHERE id = 'area-inbox';"
                                  "CREATE TABLE old_tags AS SELECT id FROM tag_definitions;")
                    .has_value());
    ASSERT_TRUE(db::execute_batch(*first.conn, GetParam().removal).has_value());
  }
  auto again = start(dir.path);
  ASSERT_TRUE(again.conn.has_value()) << again.conn.error();
  auto& conn = *again.conn;
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM areas"), GetParam().areas_after);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM projects"), GetParam().projects_after);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM tag_definitions"), GetParam().tags_after);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM areas WHERE title = 'Renamed'"),
            GetParam().area_row_kept ? 1 : 0);
  // Reseeded tags are new rows, with new ids.
  EXPECT_EQ(
      count(conn, "SELECT COUNT(*) FROM tag_definitions WHERE id NOT IN (SELECT id FROM old_tags)"),
      GetParam().new_tag_rows);
}

// Tags are reseeded only when none remain: with one left, the count stays 1 and no tag is new.
// Removing the Inbox area also removes its project through the cascade; both come back with the
// seeded title, so the renamed row is gone. Removing only the project brings the project back and
// keeps the renamed area.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reseed,
    ::testing::Values(
        ReseedCase{"all_tags_removed", "DELETE FROM tag_definitions;", 1, 1, 4, true, 4},
        ReseedCase{"some_tags_left", "DELETE FROM tag_definitions WHERE sort_order > 0;", 1, 1, 1,
                   true, 0},
        ReseedCase{"inbox_area_removed", "DELETE FROM areas WHERE id = 'area-inbox';", 1, 1, 4,
                   false, 0},
        ReseedCase{"only_project_removed", "DELETE FROM projects WHERE id = 'project-inbox';", 1, 1,
                   4, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bootstrap, DataDirThatCannotBeCreatedFails) {
  TempDir dir;
  // A regular file where a parent directory must go makes directory creation fail.
  std::ofstream(dir.path / "file") << "x";
  auto started = start(dir.path / "file" / "com.quillmore");
  ASSERT_FALSE(started.conn.has_value());
  EXPECT_TRUE(started.conn.error().starts_with("Failed to create app data dir: "))
      << started.conn.error();
}

TEST(Bootstrap, UnresolvedDataDirFails) {
  // The path argument is itself an expected, so a failure to resolve the directory is passed in
  // and comes back with a prefix.
  auto result = db::init_database(std::expected<std::filesystem::path, std::string>(
                                      std::unexpected(std::string("no home directory"))),
                                  db::report_nothing);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "Failed to resolve app data dir: no home directory");
}

TEST(Bootstrap, DatabaseThatCannotBeOpenedFails) {
  TempDir dir;
  std::filesystem::create_directories(dir.path / "quillmore.db");  // a directory, not a file
  auto started = start(dir.path);
  ASSERT_FALSE(started.conn.has_value());
  EXPECT_TRUE(started.conn.error().starts_with("Failed to open database: ") ||
              started.conn.error().starts_with("Failed to set pragmas: "))
      << started.conn.error();
}

// One overwritten interior page once opened as an empty Inbox that new tasks were written
// into; the check refuses the file before anything is written to it.
TEST(Bootstrap, ADamagedFileIsRefusedAndLeftUnchanged) {
  TempDir dir;
  const auto file = dir.path / "quillmore.db";
  ASSERT_TRUE(testing_support::make_damaged_database(file, 2'000));
  // The bytes are read before the start to show afterwards that nothing was written, and no
  // migration line is reported.
  const std::string before = testing_support::file_bytes(file);

  auto started = start(dir.path);
  ASSERT_FALSE(started.conn.has_value());
  EXPECT_TRUE(started.conn.error().starts_with("Database file is damaged, left unchanged: "))
      << started.conn.error();
  EXPECT_EQ(started.out, "");
  EXPECT_TRUE(testing_support::file_bytes(file) == before);
}

TEST(Bootstrap, AFileThatIsNoDatabaseIsRefusedAndLeftUnchanged) {
  TempDir dir;
  // Plain repeated bytes with no database header are refused with this exact text and left as they
  // were.
  const std::string junk(8192, 'q');
  std::ofstream(dir.path / "quillmore.db", std::ios::binary) << junk;
  auto started = start(dir.path);
  ASSERT_FALSE(started.conn.has_value());
  EXPECT_EQ(started.conn.error(),
            "Database file is damaged, left unchanged: file is not a database");
  EXPECT_EQ(testing_support::file_bytes(dir.path / "quillmore.db"), junk);
}

// Another process holding the lock of a database not yet in WAL mode is waited for, up to
// the busy timeout, instead of failing at the journal-mode switch.
TEST(Bootstrap, ALockHeldForAMomentIsWaitedFor) {
  TempDir dir;
  const std::string file = (dir.path / "quillmore.db").string();
  // The other connection creates the file and holds an exclusive lock; a thread commits after 400
  // ms, well inside the 5000 ms busy timeout.
  auto other = db::open_connection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  ASSERT_TRUE(other.has_value()) << other.error();
  ASSERT_TRUE(db::execute_batch(*other, "CREATE TABLE held (x); BEGIN EXCLUSIVE;"));
  std::thread release([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    (void)db::execute_batch(*other, "COMMIT");
  });
  auto started = start(dir.path);
  release.join();
  ASSERT_TRUE(started.conn.has_value()) << started.conn.error();
  EXPECT_EQ(count(*started.conn, "SELECT COUNT(*) FROM projects WHERE id = 'project-inbox'"), 1);
}

// Deleting the Inbox area cascades to its project, then to the task, then to the checklist item,
// so foreign keys are on for this connection.
TEST(Bootstrap, ForeignKeysCascadeOnTheReturnedConnection) {
  TempDir dir;
  auto started = start(dir.path);
  ASSERT_TRUE(started.conn.has_value());
  auto& conn = *started.conn;
  ASSERT_TRUE(db::execute_batch(conn,
                                "INSERT INTO tasks (id, project_id, title) VALUES ('t', "
                                "'project-inbox', 'T');"
                                "INSERT INTO checklist_items (id, task_id, text) VALUES ('c', 't', "
                                "'C');"
                                "DELETE FROM areas WHERE id = 'area-inbox';")
                  .has_value());
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM projects"), 0);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM tasks"), 0);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM checklist_items"), 0);
}

// A look-up at start that failed once counted as "absent": seeding then inserted rows that
// were there and failed on their uniqueness, and a migration could have run twice. A failing
// look-up (here: every query refused) stops the start with its own message and writes nothing.
TEST(Bootstrap, AFailingLookUpAtStartIsAnErrorNotAbsence) {
  // Two starts leave a complete database, so seeding and migrating have nothing left to do unless
  // a look-up wrongly reads as absent.
  TempDir dir;
  ASSERT_TRUE(start(dir.path).conn.has_value());
  auto started = start(dir.path);
  ASSERT_TRUE(started.conn.has_value());
  auto& conn = *started.conn;
  const auto refuse_queries = [](void*, int action, const char*, const char*, const char*,
                                 const char*) { return action == SQLITE_SELECT ? SQLITE_DENY : 0; };
  ASSERT_EQ(sqlite3_set_authorizer(conn.handle, refuse_queries, nullptr), SQLITE_OK);
  EXPECT_EQ(db::seed_defaults(conn),
            std::unexpected(std::string("Failed to look up inbox area: not authorized")));
  std::string reported;
  const auto migrated = db::run_migrations(conn, db::MIGRATIONS, kept_in(reported));
  EXPECT_EQ(reported, "");
  EXPECT_EQ(migrated, std::unexpected(std::string("Failed to look up migration "
                                                  "001_initial_schema.sql: not authorized")));
  // The authorizer is removed first, because count() itself runs SELECTs; the unchanged counts
  // show that nothing was written.
  ASSERT_EQ(sqlite3_set_authorizer(conn.handle, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM areas"), 1);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM tag_definitions"), 4);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM migrations"), 8);
}

// A bare connection with only the migrations table, for running hand-made script lists.
struct RunnerTest : ::testing::Test {
  db::Connection conn;
  void SetUp() override {
    auto opened = db::open_connection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(opened.has_value());
    conn = std::move(*opened);
    ASSERT_TRUE(db::execute_batch(conn,
                                  "PRAGMA foreign_keys = ON;"
                                  "CREATE TABLE migrations (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "name TEXT NOT NULL UNIQUE, applied_at TEXT NOT NULL DEFAULT "
                                  "(datetime('now')))")
                    .has_value());
  }
  std::expected<void, std::string> run(std::span<const db::EmbeddedFile> scripts,
                                       std::string* out) {
    // Clears the sink before each run, so out holds only that run's lines.
    out->clear();
    return db::run_migrations(conn, scripts, kept_in(*out));
  }
};

// b.sql fails at its third statement. Its table and its insert are rolled back, c.sql never runs,
// and only a.sql is reported and recorded, so each script is applied as a unit.
TEST_F(RunnerTest, FailingScriptLeavesNoTraceAndStopsTheRun) {
  const db::EmbeddedFile scripts[] = {
      {"a.sql", "CREATE TABLE one (x);"},
      {"b.sql",
       "CREATE TABLE two (x); INSERT INTO one VALUES (1); INSERT INTO nowhere VALUES (1);"},
      {"c.sql", "CREATE TABLE three (x);"},
  };
  std::string out;
  auto result = run(scripts, &out);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "Migration b.sql failed: no such table: nowhere");
  EXPECT_EQ(out, "Applied migration: a.sql\n");
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'two'"), 0);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM one"), 0);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'three'"), 0);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM migrations"), 1);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM migrations WHERE name = 'b.sql'"), 0);
}

TEST_F(RunnerTest, RecordedScriptIsNeverRunAgain) {
  ASSERT_TRUE(
      db::execute_batch(conn, "INSERT INTO migrations (name) VALUES ('a.sql')").has_value());
  // a.sql is already recorded, so its text is never executed, and only b.sql is reported.
  const db::EmbeddedFile scripts[] = {{"a.sql", "THIS IS NOT SQL"},
                                      {"b.sql", "CREATE TABLE b (x);"}};
  std::string out;
  ASSERT_TRUE(run(scripts, &out).has_value());
  EXPECT_EQ(out, "Applied migration: b.sql\n");
}

// Each script saves the foreign_keys value it ran under. Uppercase DROP TABLE anywhere in the
// text, even in a comment, turns foreign keys off for that script only; lowercase does not match,
// and the setting is on again after the run.
TEST_F(RunnerTest, ForeignKeysAreOffOnlyAroundDropTableScripts) {
  const db::EmbeddedFile scripts[] = {
      {"a.sql", "CREATE TABLE fk_seen_a AS SELECT foreign_keys AS v FROM pragma_foreign_keys;"},
      {"b.sql",
       "-- DROP TABLE in a comment counts too\n"
       "CREATE TABLE fk_seen_b AS SELECT foreign_keys AS v FROM pragma_foreign_keys;"},
      {"c.sql",
       "CREATE TABLE fk_seen_c AS SELECT foreign_keys AS v FROM pragma_foreign_keys; -- drop "
       "table"},
  };
  std::string out;
  ASSERT_TRUE(run(scripts, &out).has_value());
  EXPECT_EQ(count(conn, "SELECT v FROM fk_seen_a"), 1);
  EXPECT_EQ(count(conn, "SELECT v FROM fk_seen_b"), 0);
  EXPECT_EQ(count(conn, "SELECT v FROM fk_seen_c"), 1);  // the match is case-sensitive
  EXPECT_EQ(count(conn, "PRAGMA foreign_keys"), 1);
}

TEST_F(RunnerTest, RebuildOfTasksKeepsEveryChecklistItem) {
  std::string out;
  // The first six migrations make the old schema. Rows are inserted into it, then the full run
  // applies only 007 and 008, which rebuild tasks.
  ASSERT_TRUE(run(std::span(db::MIGRATIONS).first(6), &out).has_value());
  ASSERT_TRUE(db::execute_batch(
                  conn,
                  "INSERT INTO areas (id, title) VALUES ('a', 'A');"
                  "INSERT INTO projects (id, area_id, title) VALUES ('p', 'a', 'P');"
                  "INSERT INTO tasks (id, project_id, title, status, tags, created_at, updated_at) "
                  "VALUES ('t1', 'p', 'One', 'completed', '[\"x\"]', '2020-01-01 00:00:00', "
                  "'2020-01-02 00:00:00'), ('t2', 'p', 'Two', 'open', '[]', '2020-01-01 00:00:00', "
                  "'2020-01-01 00:00:00');"
                  "INSERT INTO checklist_items (id, task_id, text, done, sort_order) VALUES "
                  "('c1', 't1', 'a', 1, 0), ('c2', 't1', 'b', 0, 1), ('c3', 't2', 'c', 0, 0);")
                  .has_value());
  ASSERT_TRUE(run(db::MIGRATIONS, &out).has_value());
  EXPECT_EQ(out,
            "Applied migration: 007_add_paused_status.sql\n"
            "Applied migration: 008_restore_indexes.sql\n");
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM tasks"), 2);
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM checklist_items"), 3);
  // Status, tags and both timestamps survive the rebuild unchanged.
  EXPECT_EQ(count(conn,
                  "SELECT COUNT(*) FROM tasks WHERE id = 't1' AND status = 'completed' AND "
                  "tags = '[\"x\"]' AND created_at = '2020-01-01 00:00:00' AND updated_at "
                  "= '2020-01-02 00:00:00'"),
            1);
  EXPECT_EQ(count(conn, "PRAGMA foreign_keys"), 1);
  // The checklist's foreign key now points at the rebuilt table and still cascades.
  ASSERT_TRUE(db::execute_batch(conn, "DELETE FROM tasks WHERE id = 't1'").has_value());
  EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM checklist_items"), 1);
}

}  // namespace
