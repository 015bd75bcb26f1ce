// A small RAII layer over SQLite's C API. Every failure is returned as the
// database's own message text, which the store hands on unchanged.
#pragma once

#include <cstdint>
#include <expected>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

struct StatementCache;

// What a failure says about the file, for a caller that must act on it rather than on the
// message: `damage` (the file is malformed or no database), `io` (reading, writing or syncing
// failed, the disk is full), `memory`, `busy` (another connection holds the lock past the
// timeout) or `other` (a constraint, a bad statement...).
enum class FailureKind { none, other, busy, memory, io, damage };

// The kind of an SQLite result code (primary or extended); SQLITE_OK, ROW and DONE are `none`.
FailureKind failure_kind(int code);

// The gravest failure kind a connection has met since it was last taken, so that a failure
// handled and reported by a store function can still be acted on by its caller.
struct FailureNote {
  FailureKind kind = FailureKind::none;
};

// Owns one open connection and the statements it keeps for reuse; finalizes those and
// closes the connection when destroyed. Move-only.
struct Connection {
  sqlite3* handle = nullptr;
  std::shared_ptr<StatementCache> statements;  // made by the first prepare
  std::shared_ptr<FailureNote> failures = std::make_shared<FailureNote>();

  Connection() = default;
  explicit Connection(sqlite3* h) : handle(h) {}
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();
};

// Owns one prepared statement. When destroyed it goes back, reset and unbound, to the
// cache of the connection that prepared it, or is finalized once that connection is
// gone. Move-only.
struct Statement {
  sqlite3_stmt* handle = nullptr;
  sqlite3* db = nullptr;
  std::weak_ptr<StatementCache> cache;
  FailureNote* failures = nullptr;  // the connection's, which outlives the statement's use

  Statement() = default;
  Statement(sqlite3_stmt* h, sqlite3* d) : handle(h), db(d) {}
  Statement(sqlite3_stmt* h, sqlite3* d, std::weak_ptr<StatementCache> c, FailureNote* f)
      : handle(h), db(d), cache(std::move(c)), failures(f) {}
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();
};

// A value bound to a parameter: NULL, a 64-bit integer or a text.
using Value = std::variant<std::monostate, std::int64_t, std::string>;

enum class Step { row, done };

// Opens `path` with SQLite's open flags; on failure the connection is closed
// and the message says why.
std::expected<Connection, std::string> open_connection(const std::string& path, int flags);

// The connection's current error message.
std::string last_error(const Connection& conn);

// The gravest failure kind met on `conn` since the last call, which clears it.
FailureKind take_failure_kind(Connection& conn);

// Runs every statement of `sql` in order; stops at the first failing one.
std::expected<void, std::string> execute_batch(Connection& conn, const std::string& sql);

// A statement for `sql`: one kept from an earlier use of the same text when the
// connection has it idle, otherwise newly prepared.
std::expected<Statement, std::string> prepare(Connection& conn, std::string_view sql);

// Binds `value` to the 1-based parameter `index`.
std::expected<void, std::string> bind(Statement& stmt, int index, const Value& value);

// Binds each value to the parameters 1, 2, ... in order.
std::expected<void, std::string> bind_all(Statement& stmt, std::initializer_list<Value> values);

std::expected<Step, std::string> step(Statement& stmt);

// Makes a stepped statement ready to run again; bindings are kept until rebound.
void reset(Statement& stmt);

// Prepares, binds and steps `sql` to its end; yields the number of rows changed.
std::expected<std::int64_t, std::string> execute(Connection& conn, std::string_view sql,
                                                 std::initializer_list<Value> params = {});

// Column readers with the store's value rules: each accepts only its own
// storage class and yields a message naming the column otherwise.
std::expected<std::string, std::string> column_text(Statement& stmt, int col);
// As column_text, without a copy: valid until the statement steps or is reset.
std::expected<std::string_view, std::string> column_text_view(Statement& stmt, int col);
std::expected<std::optional<std::string>, std::string> column_optional_text(Statement& stmt,
                                                                            int col);
// As column_optional_text, without a copy: valid until the statement steps or is reset.
std::expected<std::optional<std::string_view>, std::string> column_optional_text_view(
    Statement& stmt, int col);
std::expected<std::int64_t, std::string> column_integer(Statement& stmt, int col);
// An integer column read as a flag: any non-zero value is true.
std::expected<bool, std::string> column_bool(Statement& stmt, int col);

// Runs `sql` with `params` and reads the first column of its first row as an integer;
// an error, a missing row or a non-integer value all yield nothing.
std::optional<std::int64_t> query_integer(Connection& conn, std::string_view sql,
                                          std::initializer_list<Value> params = {});

}  // namespace db
