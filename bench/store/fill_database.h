// Fills a database with a realistic load for benchmarks and stress tests.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "db/sqlite.h"

namespace bench {

struct FillSize {
  int projects = 50;
  int tasks = 10000;
  int checklist_items_per_task = 5;
};

// Adds areas, projects and tasks (with checklist items, tags, notes and dates) in one
// transaction. Yields the ids of the tasks created.
std::expected<std::vector<std::string>, std::string> fill_database(db::Connection& conn,
                                                                   FillSize size = {});

}  // namespace bench
