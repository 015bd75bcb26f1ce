// Prepared statements kept per connection for reuse: preparing costs more than running
// most of the store's statements, and the store runs the same few texts again and again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace db {

struct StatementCache {
  struct Entry {
    // The statement's own text: it stays as it is while the statement is idle, since only a
    // step can prepare it anew, so no copy is made each time a statement comes back.
    std::string_view sql;
    sqlite3_stmt* handle = nullptr;
    std::uint64_t last_used = 0;
  };
  // Enough for every fixed text of the store and the common shapes of its partial updates.
  static constexpr std::size_t CAPACITY = 64;

  std::vector<Entry> idle;  // reset, unbound, ready to run
  std::uint64_t clock = 0;

  StatementCache() = default;
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;
  ~StatementCache();  // finalizes every idle statement
};

// Takes the idle statement prepared from exactly `sql` out of the cache, or yields null.
sqlite3_stmt* take_statement(StatementCache& cache, std::string_view sql);

// Resets `handle`, clears its bindings and keeps it for its text; when a statement of the
// same text is already kept, or it cannot be reset to a clean state, it is finalized. The
// least recently used statement makes room when the cache is full.
void keep_statement(StatementCache& cache, sqlite3_stmt* handle);

}  // namespace db
