// The twin's answers do not depend on the encodings a client accepts: whatever it sends
// back, once decoded, is the identity answer byte for byte.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/http_decode.h"
#include "support/http_twin_process.h"
#include "support/spawned_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::brotli_decode;
using testing_support::gzip_decode;

// The body as a client reads it, by the encoding the answer names.
std::optional<std::string> decoded(const httplib::Response& response) {
  // An absent header and "identity" both mean the body is taken as sent. Any coding other than br
  // or gzip yields nullopt, which never equals the identity body, so the comparison in the test
  // fails.
  const std::string encoding = response.get_header_value("Content-Encoding");
  if (encoding.empty() || encoding == "identity") return response.body;
  if (encoding == "br") return brotli_decode(response.body);
  if (encoding == "gzip") return gzip_decode(response.body);
  return std::nullopt;
}

struct HttpEncodingTest : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::SpawnedProcess server;
  int port = 0;

  // Writes an index page and a 2000-line script to serve, starts the twin on that folder, then
  // adds 50 tasks whose titles hold escaped quotes and non-ASCII letters, so the /api/data
  // snapshot carries both.
  void SetUp() override {
    std::filesystem::create_directories(dir.path / "page" / "assets");
    std::ofstream(dir.path / "page" / "index.html") << "<!doctype html><title>page</title>";
    std::ofstream script(dir.path / "page" / "assets" / "app.js");
    for (int i = 0; i < 2000; ++i) script << "export const line" << i << " = 'text " << i << "';\n";
    script.close();
    port = testing_support::start_http_twin(server, QUILLMORE_HTTP_PATH, dir.path / "data" / "q.db",
                                            dir.path / "page");
    ASSERT_GT(port, 0) << "the server never said where it listens";
    httplib::Client http("127.0.0.1", port);
    for (int i = 0; i < 50; ++i) {
      const std::string task = R"({"projectId":"project-inbox","title":"Task )" +
                               std::to_string(i) + R"( \"quoted\" with ünïcode"})";
      auto created = http.Post("/api/tasks", task, "application/json");
      ASSERT_TRUE(created && created->status == 200);
    }
  }

  httplib::Result get(const std::string& path, const char* accept_encoding) {
    httplib::Client http("127.0.0.1", port);
    // Decompression is off so the test sees the bytes and Content-Encoding exactly as sent and
    // decodes them itself. A null accept_encoding sends no Accept-Encoding header at all.
    http.set_decompress(false);
    httplib::Headers headers;
    if (accept_encoding) headers.emplace("Accept-Encoding", accept_encoding);
    return http.Get(path, headers);
  }
};

TEST_F(HttpEncodingTest, AnswersAreTheSameWhateverEncodingsTheClientAccepts) {
  // The four paths cover an API answer, an API error for an unknown route, the index page and a
  // static script. The first request, sent without Accept-Encoding, is the reference that each
  // accepted encoding is compared against.
  for (const char* path : {"/api/data", "/api/tasks/missing-route", "/", "/assets/app.js"}) {
    const auto identity = get(path, nullptr);
    ASSERT_TRUE(identity) << path;
    ASSERT_TRUE(identity->get_header_value("Content-Encoding").empty()) << path;
    ASSERT_GT(identity->body.size(), 10u) << path;
    for (const char* accepted : {"br", "gzip", "gzip, deflate, br"}) {
      const auto answer = get(path, accepted);
      ASSERT_TRUE(answer) << path << " " << accepted;
      EXPECT_EQ(answer->status, identity->status) << path << " " << accepted;
      EXPECT_EQ(answer->get_header_value("Content-Type"),
                identity->get_header_value("Content-Type"))
          << path << " " << accepted;
      EXPECT_EQ(decoded(*answer), identity->body) << path << " " << accepted;
    }
  }
}

// Even when every coding is accepted, the snapshot comes back uncompressed, typed as JSON, and
// starting with its areas list.
TEST_F(HttpEncodingTest, TheApiAnswersAsJsonWithoutCompression) {
  const auto snapshot = get("/api/data", "gzip, deflate, br");
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(snapshot->get_header_value("Content-Encoding"), "");
  EXPECT_TRUE(snapshot->body.starts_with(R"({"data":{"areas":[)")) << snapshot->body;
}

}  // namespace
