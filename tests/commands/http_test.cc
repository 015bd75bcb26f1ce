/*
 * Tests the HTTP API two ways. answer_api_request is called in-process: it maps a method and a
 * path under /api to a data command and answers a status with a body of {"data":...} or
 * {"error":...}. The server binary is also spawned as a process and reached through an httplib
 * client; that process serves static files as well. The in-process fixture works on the seeded
 * test database, so route effects can be checked with SQL counts. The server fixture starts the
 * binary on port 0 and reads its output until it prints the port it listens on.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "commands/db_state_fixture.h"
#include "commands/spawned_process.h"
#include "support/deep_json.h"
#include "support/temp_dir.h"
#include "text/json_depth.h"
#include "tools/http/api_request.h"

namespace {

using nlohmann::json;

// ---- The routes, answered in-process ---------------------------------------------------

struct ApiRequestTest : testing_support::DbStateTest {
  // Paths are given without the /api prefix; the 404 messages show the prefix added back when the
  // route is named.
  http_twin::ApiAnswer call(std::string_view method, std::string_view path,
                            std::string_view body = "") {
    return http_twin::answer_api_request(method, path, body, registry);
  }
  // Expects status 200 and a JSON object with a data member, and returns that member. If the body
  // does not parse or has no data member, it records a failure and returns null, so the caller's
  // comparisons fail instead of throwing.
  json data(std::string_view method, std::string_view path, std::string_view body = "") {
    const auto answer = call(method, path, body);
    EXPECT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body;
    const json parsed = json::parse(answer.body, nullptr, false);
    EXPECT_TRUE(parsed.is_object() && parsed.contains("data")) << answer.body;
    return parsed.is_object() ? parsed.value("data", json()) : json();
  }
};

// Builds a chain of area, project, heading, task and checklist item, then tags and a timeblock,
// and deletes them in reverse, so each parent exists while its children are made and removed.
TEST_F(ApiRequestTest, EveryRouteRunsItsCommand) {
  EXPECT_EQ(data("POST", "/areas", R"({"id":"a1","title":"A","color":"teal"})")["title"], "A");
  EXPECT_EQ(data("PATCH", "/areas/a1", R"({"title":"A2"})")["title"], "A2");
  EXPECT_EQ(data("POST", "/projects",
                 R"({"id":"p1","areaId":"a1","title":"P","color":"teal"})")["areaId"],
            "a1");
  EXPECT_EQ(data("PATCH", "/projects/p1", R"({"archived":true})")["archived"], true);
  EXPECT_EQ(data("POST", "/headings", R"({"id":"h1","projectId":"p1","title":"H"})")["title"], "H");
  EXPECT_EQ(data("PATCH", "/headings/h1", R"({"title":"H2"})")["title"], "H2");
  EXPECT_EQ(data("POST", "/tasks", R"({"id":"t1","projectId":"p1","title":"T"})")["id"], "t1");
  EXPECT_EQ(data("PATCH", "/tasks/t1", R"({"deadline":"2025-01-01"})")["deadline"], "2025-01-01");
  // Sending null clears the deadline, and a cleared field is left out of the answer instead of
  // being sent as null.
  EXPECT_EQ(data("PATCH", "/tasks/t1", R"({"deadline":null})").contains("deadline"), false);
  EXPECT_EQ(data("POST", "/tasks/t1/checklist", R"({"id":"c1","text":"x"})")["text"], "x");
  EXPECT_EQ(data("PATCH", "/tasks/t1/checklist/c1", R"({"done":true})")["done"], true);
  EXPECT_EQ(data("DELETE", "/tasks/t1/checklist/c1"), json({{"id", "c1"}}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items"), 0);
  // PUT replaces the whole tag list and answers the new array.
  const json tags = data("PUT", "/tags", R"([{"label":"a","color":"#000000"}])");
  ASSERT_TRUE(tags.is_array());
  EXPECT_EQ(tags.size(), 1u);
  const json tag = data("POST", "/tags", R"({"label":"b","color":"#111111"})");
  // With one tag already put, a posted tag gets sortOrder 1, after the existing one.
  EXPECT_EQ(tag["sortOrder"], 1);
  // The body gave no id, so it is read from the answer.
  const std::string tag_id = tag["id"];
  EXPECT_EQ(data("PATCH", "/tags/" + tag_id, R"({"label":"c"})")["label"], "c");
  EXPECT_EQ(data("DELETE", "/tags/" + tag_id), json({{"id", tag_id}}));
  EXPECT_EQ(
      data("POST", "/timeblocks",
           R"({"id":"b1","title":"B","startSlot":1,"endSlot":3,"color":"#000000","taskId":"t1"})")
          ["taskId"],
      "t1");
  EXPECT_EQ(data("PATCH", "/timeblocks/b1", R"({"endSlot":4})")["endSlot"], 4);
  EXPECT_EQ(data("DELETE", "/timeblocks/b1"), json({{"id", "b1"}}));
  EXPECT_EQ(data("DELETE", "/tasks/t1"), json({{"id", "t1"}}));
  EXPECT_EQ(data("DELETE", "/headings/h1"), json({{"id", "h1"}}));
  EXPECT_EQ(data("DELETE", "/projects/p1"), json({{"id", "p1"}}));
  EXPECT_EQ(data("DELETE", "/areas/a1"), json({{"id", "a1"}}));
  // Only the seeded Inbox area is left, and one tag, because the PUT replaced the seeded tags and
  // the posted tag was deleted.
  const json snapshot = data("GET", "/data");
  EXPECT_EQ(snapshot["areas"].size(), 1u);
  EXPECT_EQ(snapshot["tagDefinitions"].size(), 1u);
}

// Empty strings for taskId and date are stored as absent, so the answer leaves both keys out.
TEST_F(ApiRequestTest, AFreeBlockIsStoredWithoutEmptyLinks) {
  const json block = data("POST", "/timeblocks",
                          R"({"title":"Free","startSlot":1,"endSlot":2,"color":"#000000",
                              "taskId":"","date":""})");
  EXPECT_FALSE(block.contains("taskId"));
  EXPECT_FALSE(block.contains("date"));
}

TEST_F(ApiRequestTest, DeletesOfMissingRowsStillAnswerTheirId) {
  // Deletes answer with the requested id even when no row matched.
  EXPECT_EQ(data("DELETE", "/tasks/gone"), json({{"id", "gone"}}));
}

TEST_F(ApiRequestTest, FailuresAnswerAnErrorObjectWithTheirStatus) {
  struct Case {
    const char* method;
    const char* path;
    const char* body;
    int status;
    const char* error;
  };
  // GET is routed only for /data, an empty or extra path segment matches no route, and a
  // fractional slot fails argument parsing with a message naming the argument, the command and the
  // expected integer type.
  const std::vector<Case> cases = {
      {"POST", "/tasks", R"({"title":"no project"})", 400, "projectId is required"},
      {"POST", "/timeblocks", R"({"title":"B","startSlot":1.5,"endSlot":2,"color":"#000000"})", 400,
       "invalid args `startSlot` for command `create_timeblock`: invalid type: floating point "
       "`1.5`, expected i64"},
      {"PATCH", "/tasks/t1", "not json", 400, "request body is not JSON"},
      {"PATCH", "/tasks/t1", "", 400, "request body is not JSON"},
      {"GET", "/nothing", "", 404, "no route GET /api/nothing"},
      {"GET", "/tasks", "", 404, "no route GET /api/tasks"},
      {"DELETE", "/tasks/", "", 404, "no route DELETE /api/tasks/"},
      {"DELETE", "/tasks/a/b", "", 404, "no route DELETE /api/tasks/a/b"},
      {"POST", "/data", "{}", 404, "no route POST /api/data"},
  };
  for (const Case& c : cases) {
    const auto answer = call(c.method, c.path, c.body);
    EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path;
    // The body is compared with the exact dump of {"error":...}, so key order and escaping must
    // match this library's output.
    EXPECT_EQ(answer.body, json({{"error", c.error}}).dump()) << c.method << " " << c.path;
  }
}

// Paths and bodies no page sends: each is refused before any command runs, in an answer that
// is itself valid JSON, and the next request is answered as usual.
TEST_F(ApiRequestTest, HostilePathsAndBodiesAreRefused) {
  using testing_support::nested_arrays;
  struct Case {
    const char* method;
    std::string path;
    std::string body;
    std::string error;
  };
  // Nested arrays and nested objects that are too deep both get this one message, whether they
  // fill the whole body or sit under one key.
  const std::string too_deep = text::json_too_deep_message();
  // The NUL paths get explicit lengths so the bytes after the NUL stay in the string; built from
  // the bare literal, the path would stop at the NUL and look ordinary.
  const std::vector<Case> cases = {
      {"PATCH", "/tasks/t1", R"({"tags":)" + nested_arrays(25'000) + "}", too_deep},
      {"PUT", "/tags", nested_arrays(100'000), too_deep},
      {"POST", "/areas",
       R"({"title":"A","color":"teal","id":)" + testing_support::nested_objects(600) + "}",
       too_deep},
      {"DELETE", std::string("/tasks/t1\0.js", 13), "", "request path contains a NUL byte"},
      {"GET", std::string("/da\0ta", 7), "", "request path contains a NUL byte"},
      {"DELETE", "/tasks/\xC3\x28", "", "request path is not UTF-8 text"},
      {"PATCH", "/areas/\xFF", "{}", "request path is not UTF-8 text"},
      {"GET", "/no-route-\xED\xA0\x80", "", "request path is not UTF-8 text"},
  };
  for (const Case& c : cases) {
    const auto answer = call(c.method, c.path, c.body);
    EXPECT_EQ(answer.status, 400) << c.method;
    EXPECT_EQ(answer.body, json({{"error", c.error}}).dump()) << c.method;
  }
  // None of the refused requests wrote anything: the seeded Inbox is still the only area, and the
  // next request is answered with 200.
  EXPECT_EQ(count("SELECT COUNT(*) FROM areas"), 1);
  EXPECT_EQ(data("GET", "/data")["areas"].size(), 1u);
}

// ---- The server itself ---------------------------------------------------------------------

struct HttpServerTest : ::testing::Test {
  testing_support::TempDir dir;
  // The spawned server process stays running while the test talks to it.
  testing_support::SpawnedProcess server;
  // Stays 0 until the server prints its port.
  int port = 0;

  // Writes a one-line index page to serve, then starts the server on port 0, with a database path
  // in the temp dir and the page directory as the static root.
  void SetUp() override {
    std::filesystem::create_directories(dir.path / "page");
    std::ofstream(dir.path / "page" / "index.html") << "<!doctype html><title>page</title>";
    ASSERT_TRUE(server.start({QUILLMORE_HTTP_PATH, "--port", "0", "--db",
                              (dir.path / "data" / "q.db").string(), "--static",
                              (dir.path / "page").string()}));
    const std::string prefix = "Listening on http://127.0.0.1:";
    // If output ends before the line is printed, the loop stops with port still 0 and the
    // assertion below fails.
    while (auto line = server.read_line()) {
      if (line->starts_with(prefix)) {
        // std::stoi reads the leading digits and stops at the first character that is not one.
        port = std::stoi(line->substr(prefix.size()));
        break;
      }
    }
    ASSERT_GT(port, 0) << "the server never said where it listens";
  }
  // Builds a new client for each call, so each thread in the concurrency test talks to the server
  // through its own client.
  httplib::Client client() { return httplib::Client("127.0.0.1", port); }
};

TEST_F(HttpServerTest, ServesTheApiAndThePage) {
  auto http = client();
  auto area =
      http.Post("/api/areas", R"({"id":"a1","title":"A","color":"teal"})", "application/json");
  ASSERT_TRUE(area);
  EXPECT_EQ(area->status, 200);
  EXPECT_EQ(json::parse(area->body)["data"]["id"], "a1");
  // API answers are marked as JSON, not as text.
  EXPECT_EQ(area->get_header_value("Content-Type"), "application/json");

  auto patched = http.Patch("/api/areas/a1", R"({"collapsed":true})", "application/json");
  ASSERT_TRUE(patched);
  EXPECT_EQ(json::parse(patched->body)["data"]["collapsed"], true);

  auto deleted = http.Delete("/api/areas/a1");
  ASSERT_TRUE(deleted);
  // The delete answer is compared byte for byte, so the data wrapper has no extra whitespace.
  EXPECT_EQ(deleted->body, R"({"data":{"id":"a1"}})");

  auto snapshot = http.Get("/api/data");
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->status, 200);
  // After a1 is deleted, only the seeded Inbox area is left.
  EXPECT_EQ(json::parse(snapshot->body)["data"]["areas"].size(), 1u);

  auto page = http.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<!doctype html><title>page</title>");
}

TEST_F(HttpServerTest, AnswersErrorsAsJsonWithTheirStatus) {
  auto http = client();
  auto rejected = http.Post("/api/tasks", R"({"title":"T"})", "application/json");
  ASSERT_TRUE(rejected);
  EXPECT_EQ(rejected->status, 400);
  EXPECT_EQ(rejected->body, R"({"error":"projectId is required"})");

  auto not_json = http.Patch("/api/tasks/t1", "{oops", "application/json");
  ASSERT_TRUE(not_json);
  EXPECT_EQ(not_json->status, 400);
  EXPECT_EQ(json::parse(not_json->body)["error"], "request body is not JSON");

  // An unknown API route and a missing static file both answer 404 with a JSON body that has an
  // error key.
  for (const char* path : {"/api/unknown", "/no-such-file.html"}) {
    auto missing = http.Get(path);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404) << path;
    EXPECT_TRUE(json::parse(missing->body, nullptr, false).contains("error")) << missing->body;
  }
}

TEST_F(HttpServerTest, ConcurrentRequestsAreAllServed) {
  // Eight clients each make 25 creates, each followed by a read, so 200 writes interleave with 200
  // reads.
  constexpr int THREADS = 8;
  constexpr int TASKS_EACH = 25;
  std::vector<std::thread> threads;
  // Each thread writes only its own slot, so no counter is shared. A create adds one and a failed
  // read takes one away, so a slot reaches 25 only if every create and every read succeeded.
  std::vector<int> successes(THREADS, 0);
  for (int t = 0; t < THREADS; ++t) {
    threads.emplace_back([&, t] {
      auto http = client();
      for (int i = 0; i < TASKS_EACH; ++i) {
        const json task = {{"id", "t" + std::to_string(t) + "-" + std::to_string(i)},
                           {"projectId", "project-inbox"},
                           {"title", "task"}};
        auto created = http.Post("/api/tasks", task.dump(), "application/json");
        if (created && created->status == 200) ++successes[t];
        auto read = http.Get("/api/data");
        if (!read || read->status != 200) --successes[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < THREADS; ++t) EXPECT_EQ(successes[t], TASKS_EACH) << "thread " << t;

  auto snapshot = client().Get("/api/data");
  ASSERT_TRUE(snapshot);
  // The fresh database has no tasks at the start, so all 8 × 25 = 200 created tasks must be in the
  // final snapshot.
  EXPECT_EQ(json::parse(snapshot->body)["data"]["tasks"].size(),
            static_cast<std::size_t>(THREADS * TASKS_EACH));
}

TEST(HttpServerOptions, ABadDatabasePathExitsWith101) {
  testing_support::TempDir dir;
  std::ofstream(dir.path / "file") << "x";
  testing_support::SpawnedProcess server;
  // The database path runs through a regular file, so it cannot be created, and the process must
  // exit with code 101.
  ASSERT_TRUE(server.start({QUILLMORE_HTTP_PATH, "--db", (dir.path / "file" / "q.db").string()}));
  EXPECT_EQ(server.wait(), 101);
}

}  // namespace
