#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/damaged_database.h"
#include "support/db_state_fixture.h"
#include "support/deep_json.h"
#include "support/http_twin_process.h"
#include "support/loopback_socket.h"
#include "support/spawned_process.h"
#include "support/temp_dir.h"
#include "text/json_depth.h"
#include "tools/http/api_request.h"
#include "tools/http/guarded_server.h"
#include "tools/http/request_framing.h"
#include "tools/http/request_guard.h"

namespace {

using nlohmann::json;

// ---- The routes, answered in-process ---------------------------------------------------

struct ApiRequestTest : testing_support::DbStateTest {
  http_twin::ApiAnswer call(std::string_view method, std::string_view path,
                            std::string_view body = "") {
    return http_twin::answer_api_request(method, path, body, &db_state);
  }
  json data(std::string_view method, std::string_view path, std::string_view body = "") {
    const auto answer = call(method, path, body);
    EXPECT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body;
    const json parsed = json::parse(answer.body, nullptr, false);
    EXPECT_TRUE(parsed.is_object() && parsed.contains("data")) << answer.body;
    return parsed.is_object() ? parsed.value("data", json()) : json();
  }
};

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
  EXPECT_EQ(data("PATCH", "/tasks/t1", R"({"deadline":null})").contains("deadline"), false);
  EXPECT_EQ(data("POST", "/tasks/t1/checklist", R"({"id":"c1","text":"x"})")["text"], "x");
  EXPECT_EQ(data("PATCH", "/tasks/t1/checklist/c1", R"({"done":true})")["done"], true);
  EXPECT_EQ(data("DELETE", "/tasks/t1/checklist/c1"), json({{"id", "c1"}}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items"), 0);
  const json tags = data("PUT", "/tags", R"([{"label":"a","color":"#000000"}])");
  ASSERT_TRUE(tags.is_array());
  EXPECT_EQ(tags.size(), 1u);
  const json tag = data("POST", "/tags", R"({"label":"b","color":"#111111"})");
  EXPECT_EQ(tag["sortOrder"], 1);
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
  EXPECT_EQ(data("POST", "/import",
                 R"({"replaceExisting":false,"areas":[{"id":"a2","title":"A","color":"teal"}],
                     "projects":[{"id":"p2","areaId":"a2","title":"P","color":"teal"}],
                     "tasks":[{"id":"t2","projectId":"p2","title":"T"}]})"),
            true);
  const json snapshot = data("GET", "/data");
  EXPECT_EQ(snapshot["areas"].size(), 2u);
  EXPECT_EQ(snapshot["tasks"].size(), 1u);
  EXPECT_EQ(snapshot["tagDefinitions"].size(), 1u);
}

// The page sends each id encoded in a segment of its own; the twin once decoded the whole
// path before routing, so an id holding "/" found no route and its change was lost. Each id
// is decoded once, from its own segment, wherever a route takes one.
TEST_F(ApiRequestTest, EachIdIsDecodedOnceFromItsOwnSegment) {
  const std::vector<std::pair<std::string, std::string>> ids = {
      {"a/b", "a%2Fb"},
      {"../t", "..%2Ft"},
      {"50%", "50%25"},
      {"%2F", "%252F"},
      {"two words", "two%20words"},
      {"plus+sign", "plus+sign"},
      {"q?x#y", "q%3Fx%23y"},
      {"Grüße ✓", "Gr%C3%BC%C3%9Fe%20%E2%9C%93"},
      {"lower-hex/é", "lower-hex%2f%c3%a9"},
  };
  for (const auto& [id, sent] : ids) {
    SCOPED_TRACE(id);
    const json task = {{"id", id}, {"projectId", "project-inbox"}, {"title", "old"}};
    EXPECT_EQ(data("POST", "/tasks", task.dump())["id"], id);
    EXPECT_EQ(data("PATCH", "/tasks/" + sent, R"({"title":"new"})")["title"], "new");
    const json item = {{"id", id}, {"text", "x"}};
    EXPECT_EQ(data("POST", "/tasks/" + sent + "/checklist", item.dump())["id"], id);
    EXPECT_EQ(data("PATCH", "/tasks/" + sent + "/checklist/" + sent, R"({"done":true})")["done"],
              true);
    const json block = {{"id", id},     {"title", "B"},       {"startSlot", 1},
                        {"endSlot", 2}, {"color", "#000000"}, {"taskId", id}};
    EXPECT_EQ(data("POST", "/timeblocks", block.dump())["taskId"], id);
    EXPECT_EQ(data("PATCH", "/timeblocks/" + sent, R"({"endSlot":3})")["endSlot"], 3);
    EXPECT_EQ(data("DELETE", "/timeblocks/" + sent), json({{"id", id}}));
  }
  const json snapshot = data("GET", "/data");
  std::size_t found = 0;
  for (const json& task : snapshot["tasks"]) {
    ++found;
    EXPECT_EQ(task["title"], "new") << task["id"];
    ASSERT_EQ(task["checklist"].size(), 1u) << task["id"];
    EXPECT_EQ(task["checklist"][0]["done"], true) << task["id"];
  }
  EXPECT_EQ(found, ids.size());
  for (const auto& [id, sent] : ids) {
    EXPECT_EQ(data("DELETE", "/tasks/" + sent + "/checklist/" + sent), json({{"id", id}}));
    EXPECT_EQ(data("DELETE", "/tasks/" + sent), json({{"id", id}})) << id;
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 0);
}

TEST_F(ApiRequestTest, DeletesOfMissingRowsStillAnswerTheirId) {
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
  const std::vector<Case> cases = {
      {"POST", "/tasks", R"({"title":"no project"})", 400, "projectId is required"},
      {"POST", "/timeblocks", R"({"title":"B","startSlot":1.5,"endSlot":2,"color":"#000000"})", 400,
       "invalid args `startSlot` for command `create_timeblock`: invalid type: floating point "
       "`1.5`, expected i64"},
      {"PATCH", "/tasks/t1", "not json", 400,
       "request body is not valid JSON: parse error at line 1, column 2: syntax error while "
       "parsing value - invalid literal; last read: 'no'"},
      {"PATCH", "/tasks/t1", "", 400,
       "request body is not valid JSON: parse error at line 1, column 1: syntax error while "
       "parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {"GET", "/nothing", "", 404, "no route GET /api/nothing"},
      {"GET", "/tasks", "", 404, "no route GET /api/tasks"},
      {"DELETE", "/tasks/", "", 404, "no route DELETE /api/tasks/"},
      {"DELETE", "/tasks/a/b", "", 404, "no route DELETE /api/tasks/a/b"},
      {"PATCH", "/tasks%2Ft1", "{}", 404, "no route PATCH /api/tasks%2Ft1"},
      {"DELETE", "/ta%73ks/t1", "", 404, "no route DELETE /api/ta%73ks/t1"},
      {"POST", "/data", "{}", 404, "no route POST /api/data"},
  };
  for (const Case& c : cases) {
    const auto answer = call(c.method, c.path, c.body);
    EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path;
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
  const std::string too_deep = text::json_too_deep_message();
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
      {"DELETE", "/tasks/t%00.js", "", "request path contains a NUL byte"},
      {"PATCH", "/areas/%C3%28", "{}", "request path is not UTF-8 text"},
      {"DELETE", "/tasks/%ED%A0%80", "", "request path is not UTF-8 text"},
      {"DELETE", "/tasks/50%", "", "request path has a \"%\" that encodes no byte"},
      {"DELETE", "/tasks/%4", "", "request path has a \"%\" that encodes no byte"},
      {"PATCH", "/tasks/t1/checklist/%zz", "{}", "request path has a \"%\" that encodes no byte"},
  };
  for (const Case& c : cases) {
    const auto answer = call(c.method, c.path, c.body);
    EXPECT_EQ(answer.status, 400) << c.method;
    EXPECT_EQ(answer.body, json({{"error", c.error}}).dump()) << c.method;
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM areas"), 1);
  EXPECT_EQ(data("GET", "/data")["areas"].size(), 1u);
}

// ---- Which requests are answered at all ------------------------------------------------

// Each way a request may say where its body ends, judged before any of it is read.
TEST(RequestFraming, OnlyFramingTheTwinReadsOneWayPasses) {
  using Headers = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* method;
    Headers headers;
    int status;  // 0: passes
  };
  constexpr std::size_t MAX = 1024;
  const std::vector<Case> cases = {
      {"GET", {}, 0},
      {"DELETE", {}, 0},
      {"POST", {{"Content-Length", "2"}}, 0},
      {"POST", {{"Content-Length", "1024"}}, 0},
      {"POST", {{"Content-Length", "2"}, {"Content-Length", "2"}}, 0},
      {"POST", {{"Transfer-Encoding", "chunked"}}, 0},
      {"POST", {{"Transfer-Encoding", " Chunked "}}, 0},
      {"POST", {{"Content-Length", "1025"}}, 413},
      {"POST", {{"Content-Length", "99999999999999999999999"}}, 400},
      {"POST", {{"Content-Length", "2"}, {"Content-Length", "3"}}, 400},
      {"POST", {{"Content-Length", "2, 2"}}, 400},
      {"POST", {{"Content-Length", "+2"}}, 400},
      {"POST", {{"Content-Length", ""}}, 400},
      {"POST", {{"Transfer-Encoding", "chunked"}, {"Content-Length", "2"}}, 400},
      {"POST", {{"Transfer-Encoding", "gzip, chunked"}}, 400},
      {"POST", {{"Transfer-Encoding", "chunked"}, {"Transfer-Encoding", "chunked"}}, 400},
      {"POST", {}, 411},
      {"PUT", {}, 411},
      {"PATCH", {}, 411},
      // The library reads no body of a GET: one sent would be taken for the next request.
      {"GET", {{"Content-Length", "0"}}, 0},
      {"GET", {{"Content-Length", "5"}}, 400},
      {"GET", {{"Transfer-Encoding", "chunked"}}, 400},
      {"OPTIONS", {{"Transfer-Encoding", "chunked"}}, 400},
      {"DELETE", {{"Transfer-Encoding", "chunked"}}, 0},
  };
  for (const Case& c : cases) {
    httplib::Request request;
    request.method = c.method;
    for (const auto& [name, value] : c.headers) request.headers.emplace(name, value);
    const auto refusal = http_twin::refuse_framing(request, MAX);
    EXPECT_EQ(refusal ? refusal->status : 0, c.status)
        << c.method << " " << testing::PrintToString(c.headers);
  }
}

TEST(RequestGuard, OnlyThePagesOwnRequestsPass) {
  constexpr int port = 4123;
  using Headers = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* method;
    Headers headers;
    int status;  // 0: answered
  };
  const Headers own = {{"Host", "127.0.0.1:4123"}};
  const auto with = [&own](Headers more) {
    Headers all = own;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases = {
      // What the page sends, in Chromium and WebKit alike.
      {"GET", own, 0},
      {"GET", {{"Host", "localhost:4123"}}, 0},
      {"GET", {{"Host", "LocalHost:4123"}}, 0},
      {"PATCH",
       {{"Host", "localhost:4123"},
        {"Origin", "http://localhost:4123"},
        {"Sec-Fetch-Site", "same-origin"},
        {"Content-Type", "application/json"}},
       0},
      {"POST", with({{"Origin", "http://127.0.0.1:4123"}, {"Content-Type", "application/json"}}),
       0},
      {"PUT", with({{"Content-Type", "Application/JSON; charset=utf-8"}}), 0},
      {"DELETE", with({{"Content-Type", "application/json"}}), 0},
      {"DELETE", own, 0},
      {"GET", with({{"Sec-Fetch-Site", "same-site"}}), 0},
      // Not this server: DNS rebinding, another port, no port, no Host, two Hosts.
      {"GET", {{"Host", "evil.example:4123"}}, 403},
      {"GET", {{"Host", "127.0.0.1:4124"}}, 403},
      {"GET", {{"Host", "127.0.0.1"}}, 403},
      {"GET", {}, 403},
      {"GET", {{"Host", "127.0.0.1:4123"}, {"Host", "evil.example:4123"}}, 403},
      // Another origin, however it is spelled.
      {"GET", with({{"Origin", "http://evil.example"}}), 403},
      {"GET", with({{"Origin", "null"}}), 403},
      {"GET", with({{"Origin", "https://127.0.0.1:4123"}}), 403},
      {"GET", with({{"Origin", "http://127.0.0.1:4124"}}), 403},
      {"GET", with({{"Origin", "http://127.0.0.1:4123.evil.example"}}), 403},
      {"GET", with({{"Sec-Fetch-Site", "cross-site"}}), 403},
      // A body that a page of another origin could send without asking first.
      {"POST", with({{"Content-Type", "text/plain"}}), 415},
      {"POST", own, 415},
      {"PATCH", with({{"Content-Type", "text/plain;application/json"}}), 415},
      {"PUT", with({{"Content-Type", "application/json-seq"}}), 415},
      {"DELETE", with({{"Content-Length", "5"}, {"Content-Type", "text/plain"}}), 415},
      {"GET", with({{"Transfer-Encoding", "chunked"}}), 415},
  };
  for (const Case& c : cases) {
    httplib::Request request;
    request.method = c.method;
    for (const auto& [name, value] : c.headers) request.headers.emplace(name, value);
    const auto refusal = http_twin::refuse_request(request, port);
    std::string shown = c.method;
    for (const auto& [name, value] : c.headers) shown += " " + name + ": " + value;
    EXPECT_EQ(refusal ? refusal->status : 0, c.status) << shown;
  }
}

TEST(RequestGuard, EachRefusalSaysWhy) {
  httplib::Request request;
  request.method = "POST";
  request.headers.emplace("Host", "evil.example:80");
  EXPECT_EQ(http_twin::refuse_request(request, 80)->error, "request Host is not this server");
  request.headers = {{"Host", "127.0.0.1:80"}, {"Origin", "http://evil.example"}};
  EXPECT_EQ(http_twin::refuse_request(request, 80)->error,
            "requests from another origin are refused");
  request.headers = {{"Host", "127.0.0.1:80"}, {"Content-Type", "text/plain"}};
  EXPECT_EQ(http_twin::refuse_request(request, 80)->error,
            "a request body must be sent as application/json");
}

// ---- The server itself ---------------------------------------------------------------------

struct HttpServerTest : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::SpawnedProcess server;
  int port = 0;

  void SetUp() override {
    std::filesystem::create_directories(dir.path / "page");
    std::ofstream(dir.path / "page" / "index.html") << "<!doctype html><title>page</title>";
    port = testing_support::start_http_twin(server, QUILLMORE_HTTP_PATH, dir.path / "data" / "q.db",
                                            dir.path / "page");
    ASSERT_GT(port, 0) << "the server never said where it listens";
  }
  httplib::Client client() { return httplib::Client("127.0.0.1", port); }
};

TEST_F(HttpServerTest, ServesTheApiAndThePage) {
  auto http = client();
  auto area =
      http.Post("/api/areas", R"({"id":"a1","title":"A","color":"teal"})", "application/json");
  ASSERT_TRUE(area);
  EXPECT_EQ(area->status, 200);
  EXPECT_EQ(json::parse(area->body)["data"]["id"], "a1");
  EXPECT_EQ(area->get_header_value("Content-Type"), "application/json");

  auto patched = http.Patch("/api/areas/a1", R"({"collapsed":true})", "application/json");
  ASSERT_TRUE(patched);
  EXPECT_EQ(json::parse(patched->body)["data"]["collapsed"], true);

  auto deleted = http.Delete("/api/areas/a1");
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->body, R"({"data":{"id":"a1"}})");

  auto snapshot = http.Get("/api/data");
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->status, 200);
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
  EXPECT_TRUE(json::parse(not_json->body)["error"].get<std::string>().starts_with(
      "request body is not valid JSON: "))
      << not_json->body;

  for (const char* path : {"/api/unknown", "/no-such-file.html"}) {
    auto missing = http.Get(path);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404) << path;
    EXPECT_TRUE(json::parse(missing->body, nullptr, false).contains("error")) << missing->body;
  }
}

TEST_F(HttpServerTest, ConcurrentRequestsAreAllServed) {
  constexpr int THREADS = 8;
  constexpr int TASKS_EACH = 25;
  std::vector<std::thread> threads;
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
  EXPECT_EQ(json::parse(snapshot->body)["data"]["tasks"].size(),
            static_cast<std::size_t>(THREADS * TASKS_EACH));
}

// A raw exchange on a connection of its own: the request exactly as written, with this
// server's Host unless `host` says otherwise, and the answer until the server closes.
struct RawAnswer {
  int status = 0;
  std::string head;
  std::string body;
};

RawAnswer raw_exchange(int port, std::string_view request_line, std::string_view headers = "",
                       std::string_view body = "", std::string host = "") {
  if (host.empty()) host = "127.0.0.1:" + std::to_string(port);
  testing_support::LoopbackSocket socket(port);
  std::string request = std::string(request_line) + " HTTP/1.1\r\nHost: " + host +
                        "\r\nConnection: close\r\n" + std::string(headers);
  if (!body.empty()) request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  request += "\r\n";
  socket.send_bytes(request);
  socket.send_bytes(body);  // refused early by an oversized-body check; the answer tells
  const std::string answer = socket.read_until_closed();
  RawAnswer parsed;
  const std::size_t split = answer.find("\r\n\r\n");
  parsed.head = answer.substr(0, split);
  if (split != std::string::npos) parsed.body = answer.substr(split + 4);
  if (answer.starts_with("HTTP/1.1 ")) parsed.status = std::atoi(answer.c_str() + 9);
  return parsed;
}

// Every hostile request gets a clear answer from a server that then answers the page.
TEST_F(HttpServerTest, HostileRequestsAreRefusedAndThePageIsStillServed) {
  namespace fs = std::filesystem;
  std::ofstream(dir.path / "outside.txt") << "secret";
  std::ofstream(dir.path / "page" / "app.js") << "export {};";
  fs::create_directory_symlink("/", dir.path / "page" / "root");
  fs::create_symlink(dir.path / "outside.txt", dir.path / "page" / "leak.txt");
  fs::create_directory(dir.path / "page" / "sub");
  fs::create_symlink("../app.js", dir.path / "page" / "sub" / "app.js");

  const std::string json_type = "Content-Type: application/json\r\n";
  const std::string foreign = "Origin: http://evil.example\r\n";
  const std::string announced_gib = "Content-Length: 1073741824\r\n" + json_type;
  struct Case {
    std::string request_line;
    std::string headers;
    std::string body;
    std::string host;
    int status;
    std::string error;  // empty: only the status is checked
  };
  const std::string other_origin = "requests from another origin are refused";
  const std::vector<Case> cases = {
      {"GET /api/data", "", "", "evil.example:" + std::to_string(port), 403,
       "request Host is not this server"},
      {"GET /", "", "", "localhost:1", 403, "request Host is not this server"},
      {"POST /api/areas", foreign + json_type, R"({"title":"X","color":"teal"})", "", 403,
       other_origin},
      {"POST /api/areas", "Origin: null\r\n" + json_type, R"({"title":"X","color":"teal"})", "",
       403, other_origin},
      {"DELETE /api/areas/area-inbox", "Sec-Fetch-Site: cross-site\r\n", "", "", 403, other_origin},
      {"POST /api/areas", "Content-Type: text/plain\r\n", R"({"title":"X","color":"teal"})", "",
       415, "a request body must be sent as application/json"},
      {"POST /api/areas", "", R"({"title":"X","color":"teal"})", "", 415,
       "a request body must be sent as application/json"},
      {"PATCH /api/tasks/t1", json_type, testing_support::nested_arrays(100'000), "", 400,
       text::json_too_deep_message()},
      {"PUT /api/tags", json_type, std::string(17 * 1024 * 1024, ' '), "", 413,
       "request body is larger than 16 MiB"},
      {"PUT /api/tags", announced_gib, "", "", 413, "request body is larger than 16 MiB"},
      {"GET /api/data", json_type, "{}", "", 400, "a GET request has no body"},
      {"GET /api/data", json_type + "Transfer-Encoding: chunked\r\n", "", "", 400,
       "a GET request has no body"},
      {"DELETE /api/tasks/%C3%28", "", "", "", 400, "request path is not UTF-8 text"},
      {"DELETE /api/tasks/t%00", "", "", "", 400, "request path contains a NUL byte"},
      // Static files: NUL, symbolic links out of the folder, and climbing out of it.
      {"GET /app.js%00.html", "", "", "", 400, "request path contains a NUL byte"},
      {"GET /root/etc/passwd", "", "", "", 404, ""},
      {"GET /leak.txt", "", "", "", 404, ""},
      {"GET /../outside.txt", "", "", "", 404, ""},
      {"GET /%2e%2e/outside.txt", "", "", "", 404, ""},
      {"GET /sub", "", "", "", 404, ""},
  };
  for (const Case& c : cases) {
    const RawAnswer answer = raw_exchange(port, c.request_line, c.headers, c.body, c.host);
    EXPECT_EQ(answer.status, c.status) << c.request_line << "\n" << c.headers;
    if (!c.error.empty()) {
      EXPECT_EQ(answer.body, json({{"error", c.error}}).dump()) << c.request_line;
    }
    EXPECT_EQ(answer.body.find("secret"), std::string::npos) << c.request_line;
  }

  // Links that stay inside the folder are served, with the type of the file they name.
  const RawAnswer script = raw_exchange(port, "GET /sub/app.js");
  EXPECT_EQ(script.status, 200);
  EXPECT_EQ(script.body, "export {};");
  EXPECT_NE(script.head.find("Content-Type: text/javascript"), std::string::npos) << script.head;
  EXPECT_NE(script.head.find("X-Content-Type-Options: nosniff"), std::string::npos);

  // Nothing was created, and the page's own requests are answered.
  auto http = client();
  auto snapshot = http.Get("/api/data");
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->status, 200);
  EXPECT_EQ(snapshot->get_header_value("X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(json::parse(snapshot->body)["data"]["areas"].size(), 1u);
  auto page = http.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html");
}

// The peak resident memory of process `pid` so far, in bytes (0 when unknown).
std::size_t peak_resident_bytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
  }
  return 0;
}

std::string host_header(int port) { return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n"; }

// A chunked body and a body without a length were once read past the limit until the
// deadline (212 MB read, 330 MB resident). Now each is refused as soon as the limit is
// passed, the answer reaches the client, and the server's memory grows by a bound of a few
// times the 16 MiB limit, far less than the body it was sent.
TEST_F(HttpServerTest, EveryFramingOfABodyHoldsTheLimit) {
  using namespace std::chrono_literals;
  constexpr std::size_t SENT = 160 * 1024 * 1024;
  constexpr std::size_t BOUND = 64 * 1024 * 1024;
  struct Case {
    const char* what;
    std::string head;
    bool chunked;
    int status;
  };
  const std::string post =
      "POST /api/areas HTTP/1.1\r\n" + host_header(port) + "Content-Type: application/json\r\n";
  const std::vector<Case> cases = {
      {"chunked", post + "Transfer-Encoding: chunked\r\n\r\n", true, 413},
      {"without a length", post + "\r\n", false, 411},
  };
  const std::size_t before = peak_resident_bytes(server.pid);
  ASSERT_GT(before, 0u);
  for (const Case& c : cases) {
    testing_support::LoopbackSocket socket(port);
    ASSERT_TRUE(socket.send_bytes(c.head)) << c.what;
    const auto started = std::chrono::steady_clock::now();
    std::thread sender([&socket, chunked = c.chunked] {
      const std::string data(64 * 1024, ' ');
      char size_line[32];
      std::snprintf(size_line, sizeof size_line, "%zx\r\n", data.size());
      const std::string chunk = chunked ? size_line + data + "\r\n" : data;
      for (std::size_t sent = 0; sent < SENT; sent += data.size()) {
        if (!socket.send_bytes(chunk)) return;
      }
    });
    const std::string answer = socket.read_until_closed(10s);
    const auto took = std::chrono::steady_clock::now() - started;
    ::shutdown(socket.fd, SHUT_RDWR);
    sender.join();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 " + std::to_string(c.status))) << c.what << answer;
    EXPECT_LT(took, 3s) << c.what;
  }
  const std::size_t after = peak_resident_bytes(server.pid);
  EXPECT_LT(after - before, BOUND)
      << "peak resident memory grew by " << (after - before) / 1e6 << " MB";
  auto page = client().Get("/api/data");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
}

// The largest number of bytes the system lets wait unread in a loopback connection's
// receiving socket (the third value of tcp_rmem), 6 MiB when it cannot be read.
std::size_t receive_buffer_limit() {
  std::ifstream in("/proc/sys/net/ipv4/tcp_rmem");
  std::size_t least = 0, initial = 0, most = 0;
  if (in >> least >> initial >> most) return most;
  return 6 * 1024 * 1024;
}

// A 64 MiB chunked body was answered 413 only once the server had read all of it (what
// came past the limit was drained as fast as it arrived), and memory rose by 48 MiB. The
// server stops reading at the limit, answers 413 and closes: what the client manages to
// send is the limit and what the sockets hold between the two, and the server's memory
// grows by the limit, not by the body.
TEST_F(HttpServerTest, AChunkedBodyOverTheLimitIsCutAtTheLimit) {
  using namespace std::chrono_literals;
  constexpr std::size_t LIMIT = http_twin::ServerLimits{}.max_body;
  constexpr std::size_t SENT = 64 * 1024 * 1024;
  constexpr std::size_t CHUNK = 64 * 1024;
  const std::size_t before = peak_resident_bytes(server.pid);
  ASSERT_GT(before, 0u);
  testing_support::LoopbackSocket socket(port);
  int send_buffer = 256 * 1024;
  ::setsockopt(socket.fd, SOL_SOCKET, SO_SNDBUF, &send_buffer, sizeof send_buffer);
  socklen_t size = sizeof send_buffer;
  ::getsockopt(socket.fd, SOL_SOCKET, SO_SNDBUF, &send_buffer, &size);
  ASSERT_TRUE(socket.send_bytes("POST /api/tasks HTTP/1.1\r\n" + host_header(port) +
                                "Content-Type: application/json\r\n"
                                "Transfer-Encoding: chunked\r\n\r\n"));
  // The client sends on after the answer, as one that reads it only at the end would, until
  // the server takes no more.
  std::atomic<std::size_t> sent{0};
  std::atomic<bool> stopped{false};
  std::thread sender([&] {
    char size_line[32];
    std::snprintf(size_line, sizeof size_line, "%zx\r\n", CHUNK);
    const std::string chunk = size_line + std::string(CHUNK, ' ') + "\r\n";
    while (sent < SENT && socket.send_bytes(chunk)) sent += CHUNK;
    stopped = true;
  });
  const std::string answer = socket.read_until_closed(10s);
  for (int waited = 0; !stopped && waited < 500; ++waited) std::this_thread::sleep_for(10ms);
  ::shutdown(socket.fd, SHUT_RDWR);
  sender.join();
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
  EXPECT_NE(answer.find("request body is larger than 16 MiB"), std::string::npos) << answer;
  const std::size_t after = peak_resident_bytes(server.pid);
  std::printf("sent %.1f MiB of %zu MiB; server peak memory +%.1f MiB\n", sent.load() / 1048576.0,
              SENT / 1048576, (after - before) / 1048576.0);
  const std::size_t in_between = receive_buffer_limit() + static_cast<std::size_t>(send_buffer);
  EXPECT_LT(sent.load(), LIMIT + in_between + 2 * CHUNK)
      << "the client sent " << sent.load() / (1024 * 1024) << " MiB";
  EXPECT_LT(after - before, LIMIT + LIMIT / 4)
      << "peak resident memory grew by " << (after - before) / (1024 * 1024) << " MiB";
  auto snapshot = client().Get("/api/data");
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->status, 200);
}

// An id holding "/" or "%", made through the API, once found no route for its changes: the
// server decoded the whole path before routing.
TEST_F(HttpServerTest, ChangesReachARecordWhoseIdHoldsASlash) {
  const std::string json_type = "Content-Type: application/json\r\n";
  const std::vector<std::pair<std::string, std::string>> ids = {
      {"a/b", "a%2Fb"}, {"50%", "50%25"}, {"%2F", "%252F"}, {"x y/ü", "x%20y%2F%C3%BC"}};
  for (const auto& [id, sent] : ids) {
    const json task = {{"id", id}, {"projectId", "project-inbox"}, {"title", "old"}};
    EXPECT_EQ(raw_exchange(port, "POST /api/tasks", json_type, task.dump()).status, 200) << id;
    const RawAnswer patched =
        raw_exchange(port, "PATCH /api/tasks/" + sent, json_type, R"({"title":"new"})");
    EXPECT_EQ(patched.status, 200) << id << ": " << patched.body;
  }
  auto snapshot = client().Get("/api/data");
  ASSERT_TRUE(snapshot);
  const json stored = json::parse(snapshot->body);
  std::map<std::string, std::string> titles;
  for (const json& task : stored["data"]["tasks"]) titles[task["id"]] = task["title"];
  for (const auto& [id, sent] : ids) EXPECT_EQ(titles[id], "new") << id;
  EXPECT_EQ(titles.size(), ids.size());
  // Only the path as sent is routed: "/api" spelled with an escape is no route to the store.
  EXPECT_EQ(raw_exchange(port, "GET /ap%69/data").status, 404);
  EXPECT_EQ(raw_exchange(port, "GET /api%2Fdata").status, 404);
}

// Transfer-Encoding beside Content-Length once kept the connection and ran the rest of the
// body as a request of its own; differing Content-Lengths were accepted. Each is refused
// with 400, and the connection is closed with nothing of its body run.
TEST_F(HttpServerTest, FramingThatTheStandardRefusesIsRefusedAndClosed) {
  auto http = client();
  ASSERT_TRUE(
      http.Post("/api/areas", R"({"id":"a1","title":"A","color":"teal"})", "application/json"));
  const std::string smuggled =
      "DELETE /api/areas/a1 HTTP/1.1\r\n" + host_header(port) + "Content-Length: 0\r\n\r\n";
  const std::string post =
      "POST /api/areas HTTP/1.1\r\n" + host_header(port) + "Content-Type: application/json\r\n";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"chunked with a length",
       post + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n" + "0\r\n\r\n" + smuggled},
      {"a length with chunked",
       post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n" + "0\r\n\r\n" + smuggled},
      {"two lengths", post + "Content-Length: 2\r\nContent-Length: 30\r\n\r\n{}" + smuggled},
      {"a list of lengths", post + "Content-Length: 2, 30\r\n\r\n{}" + smuggled},
      {"another coding", post + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n" + smuggled},
  };
  for (const auto& [what, request] : cases) {
    testing_support::LoopbackSocket socket(port);
    ASSERT_TRUE(socket.send_bytes(request)) << what;
    const std::string answer = socket.read_until_closed(std::chrono::seconds(5));
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << what << ": " << answer;
    EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << what << ": " << answer;
  }
  auto areas = http.Get("/api/data");
  ASSERT_TRUE(areas);
  EXPECT_EQ(json::parse(areas->body)["data"]["areas"].size(), 2u) << "a smuggled delete ran";
  // The same length twice is one length.
  testing_support::LoopbackSocket same(port);
  ASSERT_TRUE(
      same.send_bytes("PATCH /api/areas/a1 HTTP/1.1\r\n" + host_header(port) +
                      "Content-Type: application/json\r\nContent-Length: 2\r\nContent-Length: 2\r\n"
                      "Connection: close\r\n\r\n{}"));
  EXPECT_TRUE(same.read_until_closed(std::chrono::seconds(5)).starts_with("HTTP/1.1 200"));
}

// A browser keeps one connection for a session: it once served 5 requests and closed.
TEST_F(HttpServerTest, AConnectionServesManyRequests) {
  testing_support::LoopbackSocket socket(port);
  constexpr int REQUESTS = 40;
  std::string requests;
  for (int i = 0; i < REQUESTS; ++i) {
    requests += "GET /api/data HTTP/1.1\r\n" + host_header(port) +
                (i + 1 == REQUESTS ? "Connection: close\r\n\r\n" : "\r\n");
  }
  ASSERT_TRUE(socket.send_bytes(requests));
  const std::string answers = socket.read_until_closed(std::chrono::seconds(10));
  int answered = 0;
  for (std::size_t at = answers.find("HTTP/1.1 200"); at != std::string::npos;
       at = answers.find("HTTP/1.1 200", at + 1)) {
    ++answered;
  }
  EXPECT_EQ(answered, REQUESTS);
}

// 400 connections sending a byte a second once held all 128 workers and a request of the
// page waited over 30 s. Their heads wait without a worker, and the page is answered at once.
TEST_F(HttpServerTest, FourHundredSlowClientsLeaveThePageServedWithinASecond) {
  using namespace std::chrono_literals;
  std::vector<testing_support::LoopbackSocket> slow;
  for (int i = 0; i < 400; ++i) {
    slow.emplace_back(port);
    ASSERT_GE(slow.back().fd, 0) << i;
  }
  const std::string head = "POST /api/areas HTTP/1.1\r\n" + host_header(port);
  std::atomic<bool> done{false};
  std::thread trickler([&] {
    for (std::size_t at = 0; at < head.size() && !done; ++at) {
      for (auto& socket : slow) socket.send_bytes(head.substr(at, 1));
      for (int tick = 0; tick < 10 && !done; ++tick) std::this_thread::sleep_for(100ms);
    }
  });
  std::this_thread::sleep_for(1500ms);
  auto http = client();
  http.set_connection_timeout(1s);
  http.set_read_timeout(1s);
  const auto started = std::chrono::steady_clock::now();
  const auto snapshot = http.Get("/api/data");
  const auto took = std::chrono::steady_clock::now() - started;
  done = true;
  trickler.join();
  ASSERT_TRUE(snapshot) << "no answer within a second: " << httplib::to_string(snapshot.error());
  EXPECT_EQ(snapshot->status, 200);
  EXPECT_LT(took, 1s);
}

// Requests that arrive together are each answered, in order: the bytes of the next request
// that came in with one are kept for it.
TEST_F(HttpServerTest, RequestsSentTogetherAreEachAnswered) {
  testing_support::LoopbackSocket socket(port);
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
  const std::string body = R"({"id":"a1","title":"A","color":"teal"})";
  ASSERT_TRUE(socket.send_bytes(
      "POST /api/areas HTTP/1.1\r\n" + host +
      "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\n\r\n" + body + "GET /api/data HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n"));
  const std::string answers = socket.read_until_closed(std::chrono::seconds(3));
  const auto second = answers.find("HTTP/1.1 200", 1);
  ASSERT_TRUE(answers.starts_with("HTTP/1.1 200")) << answers;
  ASSERT_NE(second, std::string::npos) << answers;
  EXPECT_NE(answers.find(R"({"data":{"id":"a1")"), std::string::npos) << answers;
  EXPECT_NE(answers.find(R"("title":"A")", second), std::string::npos) << answers;
}

// Trickling and idle connections once held every worker: the page waited 40 s or more.
TEST_F(HttpServerTest, TricklingAndIdleConnectionsDoNotStallThePage) {
  using namespace std::chrono_literals;
  std::vector<testing_support::LoopbackSocket> held;
  for (int i = 0; i < 80; ++i) {
    held.emplace_back(port);
    // Half of them have been used once and are kept alive; half have never sent a byte.
    if (i % 2 == 0) {
      held.back().send_bytes("GET /api/data HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                             "\r\n\r\n");
    }
  }
  std::vector<testing_support::LoopbackSocket> trickling;
  for (int i = 0; i < 8; ++i) trickling.emplace_back(port);
  const std::string header = "GET /api/data HTTP/1.1\r\nHost: 127.0.0.1:";
  std::atomic<bool> done{false};
  std::thread trickler([&] {
    for (std::size_t at = 0; at < header.size() && !done; ++at) {
      for (auto& socket : trickling) socket.send_bytes(header.substr(at, 1));
      std::this_thread::sleep_for(300ms);
    }
  });
  std::this_thread::sleep_for(700ms);  // every connection has reached the server by now

  auto http = client();
  http.set_connection_timeout(1s);
  http.set_read_timeout(1s);
  const auto snapshot = http.Get("/api/data", {{"Content-Type", "application/json"}});
  done = true;
  trickler.join();
  ASSERT_TRUE(snapshot) << "no answer within a second: " << httplib::to_string(snapshot.error());
  EXPECT_EQ(snapshot->status, 200);
}

// The time to send a request's head is counted from its first byte, and its body's from
// the end of the head, so a byte every 250 ms cannot keep a connection open past the limit
// (5 s) however long the trickle goes on.
TEST_F(HttpServerTest, ATrickledRequestIsCutAtItsDeadline) {
  using namespace std::chrono_literals;
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"head", ""},
      {"body", "POST /api/areas HTTP/1.1\r\n" + host_header(port) +
                   "Content-Type: application/json\r\nContent-Length: 100000\r\n\r\n"},
  };
  for (const auto& [what, opening] : cases) {
    testing_support::LoopbackSocket socket(port);
    ASSERT_TRUE(socket.send_bytes(opening));
    const auto start = std::chrono::steady_clock::now();
    bool closed = false;
    while (!closed && std::chrono::steady_clock::now() - start < 12s) {
      closed = !socket.send_bytes("X") || socket.peer_closed();
      std::this_thread::sleep_for(250ms);
    }
    EXPECT_TRUE(closed) << "the trickled " << what << " held its connection for 12 s";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 9s) << what;
  }
}

// A file with a damaged leaf, which no interior page shows, was once served: the twin now
// refuses it as the app does, says so, and leaves it as it was.
TEST(HttpServerOptions, ADamagedLeafIsRefusedWithTheDamageMessageAndKeepsItsBytes) {
  testing_support::TempDir dir;
  const auto file = dir.path / "q.db";
  ASSERT_TRUE(testing_support::make_leaf_damaged_database(file, 2'000));
  const std::string before = testing_support::file_bytes(file);
  testing_support::SpawnedProcess server;
  // Its standard error, where the refusal is said, read as its output.
  ASSERT_TRUE(
      server.start({"/bin/sh", "-c", "exec timeout 20 \"$0\" --port 0 --db \"$1\" 2>&1 >/dev/null",
                    QUILLMORE_HTTP_PATH, file.string()}));
  EXPECT_TRUE(server.read_rest().starts_with("Database file is damaged, left unchanged: "));
  EXPECT_EQ(server.wait(), 101);
  EXPECT_TRUE(testing_support::file_bytes(file) == before);
}

TEST(HttpServerOptions, ABadDatabasePathExitsWith101) {
  testing_support::TempDir dir;
  std::ofstream(dir.path / "file") << "x";
  testing_support::SpawnedProcess server;
  ASSERT_TRUE(server.start({QUILLMORE_HTTP_PATH, "--db", (dir.path / "file" / "q.db").string()}));
  EXPECT_EQ(server.wait(), 101);
}

}  // namespace
