/*
 * Wraps SQLite connections and prepared statements in move-only owners and turns every result code
 * into a std::expected carrying SQLite's own message. A Connection owns the statement cache and a
 * shared failure note. Each Statement holds only a weak reference to that cache, so destroying a
 * statement returns it to the cache while the connection lives and finalizes it afterwards.
 * Failing exec, prepare and step calls also raise the connection's failure note to the gravest
 * kind met, which take_failure_kind reads and clears. Column readers check the storage class first
 * and refuse any other class rather than let SQLite convert the value.
 */
#include "db/sqlite.h"

#include <sqlite3.h>

#include <utility>

#include "db/statement_cache.h"
#include "text/utf8.h"

namespace db {

namespace {

// The kept statements go first: a connection closes only once none is left.
void close(Connection& conn) {
  // Dropping the connection's reference to the cache lets the cache's destructor finalize the idle
  // statements before the handle is closed; statements still in use hold only weak references and
  // finalize themselves once the cache is gone.
  conn.statements.reset();
  // sqlite3_close_v2 defers the real close while any statement is still unfinalized, so closing
  // while statements are in use is allowed.
  if (conn.handle) sqlite3_close_v2(conn.handle);
  // Clearing the handle makes a later close of the same object do nothing.
  conn.handle = nullptr;
}

void release(Statement& stmt) {
  if (!stmt.handle) return;
  // lock succeeds only while the owning connection still holds its cache; keep_statement resets
  // and unbinds the statement before keeping it.
  if (auto cache = stmt.cache.lock()) {
    keep_statement(*cache, stmt.handle);
  } else {
    sqlite3_finalize(stmt.handle);
  }
  stmt.handle = nullptr;
}

}  // namespace

// The moved-from connection keeps no handle and no failure note; close, note_failure and
// take_failure_kind all accept that state.
Connection::Connection(Connection&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)),
      statements(std::move(other.statements)),
      failures(std::move(other.failures)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    // The current connection is closed first so that its handle and cached statements are not
    // leaked.
    close(*this);
    handle = std::exchange(other.handle, nullptr);
    statements = std::move(other.statements);
    failures = std::move(other.failures);
  }
  return *this;
}

Connection::~Connection() { close(*this); }

// The failure-note pointer is copied and not owned: it points into the connection's note.
Statement::Statement(Statement&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)),
      db(other.db),
      cache(std::move(other.cache)),
      failures(other.failures) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The statement held now goes back to its cache, or is finalized, before the other one's is
    // taken.
    release(*this);
    handle = std::exchange(other.handle, nullptr);
    db = other.db;
    cache = std::move(other.cache);
    failures = other.failures;
  }
  return *this;
}

Statement::~Statement() { release(*this); }

namespace {

// A null handle means sqlite3_open_v2 could not even allocate the connection, the one case where
// no message can be asked for.
std::string message_of(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Keeps the gravest kind: an I/O error met first and a constraint after it still calls
// for acting on the I/O error.
void note_failure(FailureNote* note, sqlite3* db) {
  if (note == nullptr) return;
  // With no handle the failure counts as memory, matching the text of message_of.
  const FailureKind kind = db ? failure_kind(sqlite3_extended_errcode(db)) : FailureKind::memory;
  // Enum order is the gravity order, none < other < busy < memory < io < damage; for example, a
  // note at io stays io when a later constraint failure yields other.
  if (kind > note->kind) note->kind = kind;
}

// Any type left unmatched, SQLITE_NULL included, is named Null.
const char* storage_class_name(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "Integer";
    case SQLITE_FLOAT:
      return "Real";
    case SQLITE_TEXT:
      return "Text";
    case SQLITE_BLOB:
      return "Blob";
    default:
      return "Null";
  }
}

// For example, a NULL in column 2 named title reads: Invalid column type Null at index: 2, name:
// title.
std::string column_type_error(Statement& stmt, int col, int type) {
  const char* name = sqlite3_column_name(stmt.handle, col);
  return std::string("Invalid column type ") + storage_class_name(type) +
         " at index: " + std::to_string(col) + ", name: " + (name ? name : "?");
}

}  // namespace

std::expected<Connection, std::string> open_connection(const std::string& path, int flags) {
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
  // The handle is wrapped before rc is checked, so a handle that SQLite returns along with an
  // error is closed by the destructor when the failure is returned.
  Connection conn(handle);
  if (rc != SQLITE_OK) {
    // A handle returned on failure carries the detailed message; without one, only the generic
    // text for rc is available.
    std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    return std::unexpected(message);
  }
  return conn;
}

std::string last_error(const Connection& conn) { return message_of(conn.handle); }

FailureKind failure_kind(int code) {
  // Extended codes keep their primary code in the low byte, so the mask maps SQLITE_IOERR_WRITE to
  // SQLITE_IOERR (io) and SQLITE_CONSTRAINT_UNIQUE to SQLITE_CONSTRAINT (other).
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return FailureKind::none;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return FailureKind::busy;
    case SQLITE_NOMEM:
      return FailureKind::memory;
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
      return FailureKind::io;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return FailureKind::damage;
    default:
      return FailureKind::other;
  }
}

FailureKind take_failure_kind(Connection& conn) {
  // A moved-from connection has no note and reports none.
  if (!conn.failures) return FailureKind::none;
  // Reading clears the note, so the next failure is judged on its own.
  return std::exchange(conn.failures->kind, FailureKind::none);
}

std::expected<void, std::string> execute_batch(Connection& conn, const std::string& sql) {
  char* error = nullptr;
  // sqlite3_exec runs the statements one after another and stops at the first error; no row
  // callback is given, so any rows are discarded.
  if (sqlite3_exec(conn.handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    note_failure(conn.failures.get(), conn.handle);
    // The message is copied before sqlite3_free releases SQLite's buffer; sqlite3_free accepts
    // null.
    std::string message = error ? error : message_of(conn.handle);
    sqlite3_free(error);
    return std::unexpected(message);
  }
  return {};
}

std::expected<Statement, std::string> prepare(Connection& conn, std::string_view sql) {
  // The cache is made on first use, so a connection that never prepares carries none.
  if (!conn.statements) {
    conn.statements = std::make_shared<StatementCache>();
    // A statement goes back to the cache from a destructor, where running out of memory
    // cannot be reported: its room is taken now.
    conn.statements->idle.reserve(StatementCache::CAPACITY);
  }
  // Only an exact text match reuses a statement; texts that differ only in spacing get separate
  // entries.
  if (sqlite3_stmt* kept = take_statement(*conn.statements, sql)) {
    return Statement(kept, conn.handle, conn.statements, conn.failures.get());
  }
  sqlite3_stmt* handle = nullptr;
  // The length is passed, so sql need not be null-terminated, and text after the first statement
  // is ignored; SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused.
  if (sqlite3_prepare_v3(conn.handle, sql.data(), static_cast<int>(sql.size()),
                         SQLITE_PREPARE_PERSISTENT, &handle, nullptr) != SQLITE_OK) {
    note_failure(conn.failures.get(), conn.handle);
    return std::unexpected(message_of(conn.handle));
  }
  return Statement(handle, conn.handle, conn.statements, conn.failures.get());
}

std::expected<void, std::string> bind(Statement& stmt, int index, const Value& value) {
  int rc = SQLITE_OK;
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    rc = sqlite3_bind_int64(stmt.handle, index, *number);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so `value` may be destroyed before the
    // statement runs.
    rc = sqlite3_bind_text64(stmt.handle, index, text->data(), text->size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
  } else {
    // The monostate alternative binds NULL.
    rc = sqlite3_bind_null(stmt.handle, index);
  }
  // A bind failure returns the message without raising the failure note.
  if (rc != SQLITE_OK) return std::unexpected(message_of(stmt.db));
  return {};
}

std::expected<void, std::string> bind_all(Statement& stmt, std::initializer_list<Value> values) {
  // Parameters are 1-based, so the first value binds to ?1.
  int index = 1;
  for (const Value& value : values) {
    // Binding stops at the first failure, and the parameters after it are left as they were.
    if (auto bound = bind(stmt, index++, value); !bound) return bound;
  }
  return {};
}

std::expected<Step, std::string> step(Statement& stmt) {
  switch (sqlite3_step(stmt.handle)) {
    case SQLITE_ROW:
      return Step::row;
    case SQLITE_DONE:
      return Step::done;
    default:
      // Any code other than ROW or DONE is recorded in the connection's failure note before the
      // message is returned.
      note_failure(stmt.failures, stmt.db);
      return std::unexpected(message_of(stmt.db));
  }
}

// The return code of sqlite3_reset, which repeats the last step's error, is ignored here.
void reset(Statement& stmt) { sqlite3_reset(stmt.handle); }

std::expected<std::int64_t, std::string> execute(Connection& conn, std::string_view sql,
                                                 std::initializer_list<Value> params) {
  auto stmt = prepare(conn, sql);
  if (!stmt) return std::unexpected(stmt.error());
  if (auto bound = bind_all(*stmt, params); !bound) return std::unexpected(bound.error());
  // Rows produced by the statement are stepped past and discarded until SQLITE_DONE.
  for (;;) {
    auto result = step(*stmt);
    if (!result) return std::unexpected(result.error());
    if (*result == Step::done) break;
  }
  // sqlite3_changes64 counts the most recent INSERT, UPDATE or DELETE on the connection, so for a
  // statement that changes nothing it repeats an earlier count; the statement goes back to the
  // cache as it leaves scope.
  return sqlite3_changes64(conn.handle);
}

std::expected<std::string_view, std::string> column_text_view(Statement& stmt, int col) {
  // The storage class is checked before reading, so SQLite never converts an integer or blob into
  // text.
  int type = sqlite3_column_type(stmt.handle, col);
  if (type != SQLITE_TEXT) return std::unexpected(column_type_error(stmt, col, type));
  // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
  // text form.
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt.handle, col));
  // A zero-length text can come back as a null pointer, which becomes an empty view.
  std::string_view text(data ? data : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(stmt.handle, col)));
  // Stored text is validated, so a value with a stray byte in column 3 yields: Invalid UTF-8
  // sequence in column 3.
  if (!text::is_valid_utf8(text)) {
    return std::unexpected("Invalid UTF-8 sequence in column " + std::to_string(col));
  }
  return text;
}

std::expected<std::string, std::string> column_text(Statement& stmt, int col) {
  auto text = column_text_view(stmt, col);
  if (!text) return std::unexpected(text.error());
  return std::string(*text);
}

std::expected<std::optional<std::string>, std::string> column_optional_text(Statement& stmt,
                                                                            int col) {
  // Only SQL NULL counts as absent; an integer or blob is still a type error.
  if (sqlite3_column_type(stmt.handle, col) == SQLITE_NULL) return std::optional<std::string>{};
  auto text = column_text(stmt, col);
  if (!text) return std::unexpected(text.error());
  return std::optional<std::string>(std::move(*text));
}

std::expected<std::optional<std::string_view>, std::string> column_optional_text_view(
    Statement& stmt, int col) {
  if (sqlite3_column_type(stmt.handle, col) == SQLITE_NULL) {
    return std::optional<std::string_view>{};
  }
  auto text = column_text_view(stmt, col);
  if (!text) return std::unexpected(text.error());
  return std::optional<std::string_view>(*text);
}

std::expected<std::int64_t, std::string> column_integer(Statement& stmt, int col) {
  int type = sqlite3_column_type(stmt.handle, col);
  // Only INTEGER passes, so a REAL 1.0 or a text '1' is refused.
  if (type != SQLITE_INTEGER) return std::unexpected(column_type_error(stmt, col, type));
  return sqlite3_column_int64(stmt.handle, col);
}

std::expected<bool, std::string> column_bool(Statement& stmt, int col) {
  auto number = column_integer(stmt, col);
  if (!number) return std::unexpected(number.error());
  // For example, 2 and -1 both read as true.
  return *number != 0;
}

std::optional<std::int64_t> query_integer(Connection& conn, std::string_view sql,
                                          std::initializer_list<Value> params) {
  auto stmt = prepare(conn, sql);
  // Errors of prepare, bind, step and column type all collapse to nullopt; prepare and step still
  // note their failure kinds on the connection.
  if (!stmt || !bind_all(*stmt, params)) return std::nullopt;
  auto result = step(*stmt);
  // Only the first row is read, and a query with no row yields nothing.
  if (!result || *result != Step::row) return std::nullopt;
  auto number = column_integer(*stmt, 0);
  if (!number) return std::nullopt;
  return *number;
}

}  // namespace db
