// Reading a whole statement's rows into records.
#pragma once

#include <vector>

#include "db/sqlite.h"
#include "models/result.h"

namespace models {

// Reads every row with `map`; the first unreadable row or failing step fails the read.
template <typename Record, typename Mapper>
Result<std::vector<Record>> read_list(db::Connection& conn, const char* sql, Mapper map,
                                      std::size_t expected_rows = 0) {
  auto stmt = db::prepare(conn, sql);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<Record> records;
  records.reserve(expected_rows);
  for (;;) {
    auto stepped = db::step(*stmt);
    if (!stepped) return std::unexpected(stepped.error());
    if (*stepped == db::Step::done) return records;
    auto record = map(*stmt);
    if (!record) return std::unexpected(record.error());
    records.push_back(std::move(*record));
  }
}

}  // namespace models
