/*
 * Keeps idle prepared statements for one connection in an unordered vector. They are looked up by
 * exact SQL text, and the least recently used one is evicted once 64 are kept. Each return stamps
 * its entry with a rising clock.
 */
#include "db/statement_cache.h"

#include <sqlite3.h>

#include <algorithm>

namespace db {

StatementCache::~StatementCache() {
  for (Entry& entry : idle) sqlite3_finalize(entry.handle);
}

sqlite3_stmt* take_statement(StatementCache& cache, std::string_view sql) {
  const auto found = std::find_if(cache.idle.begin(), cache.idle.end(),
                                  [&](const StatementCache::Entry& e) { return e.sql == sql; });
  if (found == cache.idle.end()) return nullptr;
  sqlite3_stmt* handle = found->handle;
  *found = std::move(cache.idle.back());
  cache.idle.pop_back();
  return handle;
}

void keep_statement(StatementCache& cache, sqlite3_stmt* handle) {
  sqlite3_reset(handle);
  sqlite3_clear_bindings(handle);
  const char* text = sqlite3_sql(handle);
  const std::string_view sql = text ? std::string_view(text) : std::string_view();
  // A second idle statement of the same text, or a statement with no text, is finalized instead of
  // kept.
  const bool kept_already =
      !text || std::any_of(cache.idle.begin(), cache.idle.end(),
                           [&](const StatementCache::Entry& e) { return e.sql == sql; });
  if (kept_already) {
    sqlite3_finalize(handle);
    return;
  }
  if (cache.idle.size() >= StatementCache::CAPACITY) {
    const auto oldest =
        std::min_element(cache.idle.begin(), cache.idle.end(),
                         [](const auto& a, const auto& b) { return a.last_used < b.last_used; });
    sqlite3_finalize(oldest->handle);
    cache.idle.erase(oldest);
  }
  // The view points into SQLite's own copy of the text, which lives until the statement is
  // finalized.
  cache.idle.push_back({sql, handle, ++cache.clock});
}

}  // namespace db
