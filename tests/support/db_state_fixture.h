#pragma once

#include <gtest/gtest.h>

#include "db/bootstrap.h"
#include "db/db_state.h"
#include "dispatch/dispatch_command.h"
#include "support/temp_dir.h"

namespace testing_support {

// A freshly bootstrapped DbState in its own temp dir, as the dispatcher sees it.
struct DbStateTest : ::testing::Test {
  TempDir dir;
  db::DbState db_state;

  void SetUp() override {
    auto opened = db::init_database_file(dir.path / "quillmore.db", db::report_nothing);
    ASSERT_TRUE(opened.has_value()) << opened.error();
    db_state.conn = std::move(*opened);
  }

  // The command's reply, as the page would get it; an unrecognised name fails the test.
  dispatch::Reply run(std::string_view name,
                      const nlohmann::json& args = nlohmann::json::object()) {
    auto reply = dispatch::dispatch_command(name, args, &db_state);
    EXPECT_TRUE(reply.has_value()) << name << " was not recognised";
    return reply.value_or(dispatch::Reply{false, "<unrecognised>"});
  }

  std::int64_t count(const std::string& sql) {
    return db::query_integer(db_state.conn, sql).value_or(-1);
  }
};

}  // namespace testing_support
