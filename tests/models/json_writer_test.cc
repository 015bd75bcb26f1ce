/*
 * Tests the JSON writer, which appends text to a std::string. write_string and write_integer
 * handle scalars. serialize handles each record type, in a fixed member order, leaving out
 * optional members that are absent. write_json_value writes any nlohmann value compactly with
 * sorted keys and a depth bound. The expected strings are exact, so any change in member order,
 * spacing or escaping fails here.
 */
#include "models/json_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "support/deep_json.h"
#include "text/json_depth.h"

namespace {

using namespace models;

// Serializes one record into a fresh string, so each expectation holds that record's text alone.
template <typename Record>
std::string json_of(const Record& record) {
  std::string out;
  serialize(out, record);
  return out;
}

struct StringCase {
  std::string input;
  std::string expected;
};

class WriteString : public ::testing::TestWithParam<StringCase> {};

TEST_P(WriteString, EscapesOnlyQuotesBackslashAndControls) {
  std::string out;
  write_string(out, GetParam().input);
  EXPECT_EQ(out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteString,
    ::testing::Values(StringCase{"", "\"\""}, StringCase{"say \"hi\"\n", "\"say \\\"hi\\\"\\n\""},
                      StringCase{"a\\b", "\"a\\\\b\""}, StringCase{"\b\t\f\r", "\"\\b\\t\\f\\r\""},
                      StringCase{std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
                      StringCase{"/ \x7f", "\"/ \x7f\""},
                      StringCase{"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""}));

// 2^53 + 1 cannot be held exactly by a double. Getting 9007199254740993 back shows the value is
// written as an integer throughout, and both int64 ends come out whole.
TEST(WriteInteger, CoversTheWholeRangeExactly) {
  std::string out;
  write_integer(out, std::numeric_limits<std::int64_t>::min());
  out += ' ';
  write_integer(out, std::numeric_limits<std::int64_t>::max());
  out += ' ';
  write_integer(out, (std::int64_t{1} << 53) + 1);
  out += ' ';
  write_integer(out, -1);
  EXPECT_EQ(out, "-9223372036854775808 9223372036854775807 9007199254740993 -1");
}

// An absent description is left out. An empty one is written as "" after sortOrder.
TEST(Serialize, AreaLeavesOutAbsentDescriptionButKeepsEmptyOne) {
  Area inbox{"area-inbox", "Inbox", "slate", false, 0, std::nullopt};
  EXPECT_EQ(
      json_of(inbox),
      R"({"id":"area-inbox","title":"Inbox","color":"slate","collapsed":false,"sortOrder":0})");
  inbox.description = "";
  inbox.collapsed = true;
  EXPECT_EQ(
      json_of(inbox),
      R"({"id":"area-inbox","title":"Inbox","color":"slate","collapsed":true,"sortOrder":0,"description":""})");
}

// Absent optional members are left out, but tags and checklist appear even when empty. Members
// follow the struct's order, and repeated tags are kept.
TEST(Serialize, TaskMembersInFieldOrder) {
  Task bare{.id = "t", .projectId = "p", .title = "T", .status = "open", .sortOrder = -1};
  EXPECT_EQ(
      json_of(bare),
      R"({"id":"t","projectId":"p","title":"T","status":"open","tags":[],"checklist":[],"sortOrder":-1})");

  Task full{.id = "t",
            .projectId = "p",
            .title = "Say \"x\"",
            .status = "paused",
            .when = "Today",
            .deadline = "2026-12-31",
            .start = "2026-12-01",
            .end = "2026-12-02",
            .notes = "line\nnext",
            .tags = {"a", "b", "a"},
            .checklist = {{"c1", "first", true}, {"c2", "", false}},
            .headingId = "h",
            .sortOrder = 9007199254740993,
            .recurring = "weekly"};
  EXPECT_EQ(
      json_of(full),
      R"({"id":"t","projectId":"p","title":"Say \"x\"","status":"paused","when":"Today",)"
      R"("deadline":"2026-12-31","start":"2026-12-01","end":"2026-12-02","notes":"line\nnext",)"
      R"("tags":["a","b","a"],"checklist":[{"id":"c1","text":"first","done":true},)"
      R"({"id":"c2","text":"","done":false}],"headingId":"h","sortOrder":9007199254740993,)"
      R"("recurring":"weekly"})");
}

// A time block with no task and no date leaves out both keys. An empty optional record writes
// null, and an empty vector writes [].
TEST(Serialize, OtherRecords) {
  EXPECT_EQ(
      json_of(Project{"p", "a", "P", "teal", 2, true, "d"}),
      R"({"id":"p","areaId":"a","title":"P","color":"teal","sortOrder":2,"archived":true,"description":"d"})");
  EXPECT_EQ(json_of(Heading{"h", "p", "H", 1}),
            R"({"id":"h","projectId":"p","title":"H","sortOrder":1})");
  EXPECT_EQ(json_of(TagDef{"g", "urgent", "#ff6b5c", 0}),
            R"({"id":"g","label":"urgent","color":"#ff6b5c","sortOrder":0})");
  EXPECT_EQ(json_of(TimeBlock{"b", "Block", 16, 18, "#6c8bff", std::nullopt, std::nullopt}),
            R"({"id":"b","title":"Block","startSlot":16,"endSlot":18,"color":"#6c8bff"})");
  EXPECT_EQ(
      json_of(TimeBlock{"b", "B", 0, 1, "#000000", "t", "2026-12-15"}),
      R"({"id":"b","title":"B","startSlot":0,"endSlot":1,"color":"#000000","taskId":"t","date":"2026-12-15"})");
  EXPECT_EQ(json_of(std::optional<Heading>{}), "null");
  EXPECT_EQ(json_of(std::vector<TagDef>{}), "[]");
}

struct ValueCase {
  const char* input;
  const char* expected;
};

class WriteJsonValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(WriteJsonValue, IsCompactWithSortedKeys) {
  std::string out;
  ASSERT_TRUE(write_json_value(out, nlohmann::json::parse(GetParam().input)));
  EXPECT_EQ(out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteJsonValue,
    ::testing::Values(ValueCase{R"([ "x", "y" ])", R"(["x","y"])"}, ValueCase{"null", "null"},
                      ValueCase{R"("x")", R"("x")"},
                      ValueCase{R"({"b": 1, "a": [true, false]})", R"({"a":[true,false],"b":1})"},
                      ValueCase{"18446744073709551615", "18446744073709551615"},
                      ValueCase{"-9223372036854775808", "-9223372036854775808"},
                      ValueCase{"2.5", "2.5"},
                      ValueCase{R"("\u001f\u00e9")", "\"\\u001f\xC3\xA9\""}));

}  // namespace

namespace {

// Written recursively, so the writer bounds the depth itself whatever its caller checked.
TEST(WriteJsonValueDepth, ValuesBeyondTheInputLimitHaveNoText) {
  // A refused write returns false and appends nothing, so out keeps its earlier text. This holds
  // both for 100,000 levels and for one level past MAX_JSON_DEPTH. Nesting exactly at the limit is
  // accepted and appended after the kept text.
  const std::size_t limit = text::MAX_JSON_DEPTH;
  std::string out = "kept";
  EXPECT_FALSE(models::write_json_value(
      out, nlohmann::json::parse(testing_support::nested_arrays(100'000))));
  EXPECT_FALSE(models::write_json_value(
      out, nlohmann::json::parse(testing_support::nested_objects(limit + 1))));
  EXPECT_EQ(out, "kept");
  const std::string at_limit = testing_support::nested_arrays(limit, "1");
  ASSERT_TRUE(models::write_json_value(out, nlohmann::json::parse(at_limit)));
  EXPECT_EQ(out, "kept" + at_limit);
}

}  // namespace
