// The page's call table and the twin's routes, held together: every call the page makes,
// with each of its examples, reaches through the twin the command the desktop bridge
// invokes, with the same arguments, and every route is one the page calls. The calls come
// from the build, which writes out the page's own table with frontend/src/api/callExamples.ts.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/db_state_fixture.h"
#include "tools/http/api_path.h"
#include "tools/http/api_request.h"

namespace {

using nlohmann::json;

json page_calls() {
  std::ifstream in(PAGE_CALLS_JSON);
  return json::parse(in, nullptr, false);
}

TEST(CallTable, EveryPageCallReachesTheBridgesCommandWithItsArguments) {
  const json calls = page_calls();
  ASSERT_TRUE(calls.is_array() && !calls.empty()) << "no calls in " << PAGE_CALLS_JSON;
  for (const json& call : calls) {
    const std::string name = call.at("call");
    const json& request = call.at("request");
    const std::string url = request.at("url");
    SCOPED_TRACE(name + ": " + request.at("method").get<std::string>() + " " + url);
    const auto path = http_twin::raw_api_path(url);
    if (!path) {
      ADD_FAILURE() << "not below /api";
      continue;
    }
    const auto resolved = http_twin::resolve_api_request(request.at("method").get<std::string>(),
                                                         *path, request.value("body", ""));
    if (!resolved) {
      ADD_FAILURE() << resolved.error().status << " " << resolved.error().body;
      continue;
    }
    EXPECT_EQ(resolved->command, call.at("command").get<std::string>());
    EXPECT_EQ(resolved->arguments, call.at("args"));
  }
}

TEST(CallTable, EveryRouteIsACallOfThePage) {
  std::set<std::string> called;
  for (const json& call : page_calls()) called.insert(call.at("command").get<std::string>());
  std::set<std::string> routed;
  for (std::string_view command : http_twin::routed_commands()) routed.emplace(command);
  EXPECT_EQ(routed, called);
}

// A free block has no task and no day: sent as the page sends it, it is stored without
// them, the same as through the desktop bridge.
struct CallTableStore : testing_support::DbStateTest {};

TEST_F(CallTableStore, EachBlockThePageMakesIsStoredWithTheLinksItHas) {
  std::size_t free_blocks = 0;
  for (const json& call : page_calls()) {
    if (call.at("command") != "create_timeblock") continue;
    const json& args = call.at("args");
    const json& request = call.at("request");
    const auto answer = http_twin::answer_api_request(
        "POST", *http_twin::raw_api_path(request.at("url").get<std::string>()),
        request.at("body").get<std::string>(), &db_state);
    ASSERT_EQ(answer.status, 200) << answer.body;
    const json block = json::parse(answer.body)["data"];
    for (const char* link : {"taskId", "date"}) {
      EXPECT_EQ(block.contains(link), args.contains(link)) << link << " of " << block;
      if (args.contains(link)) EXPECT_NE(block[link], "") << link << " of " << block;
    }
    if (!args.contains("taskId")) ++free_blocks;
  }
  EXPECT_GT(free_blocks, 0u);
}

}  // namespace
