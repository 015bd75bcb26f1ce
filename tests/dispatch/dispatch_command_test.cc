/*
 * Tests dispatch::dispatch_command as the page calls it. Each data command reads its arguments in
 * a fixed order, and the first bad one is answered with an "invalid args" text naming the key, the
 * command and the reason. Nesting deeper than text::MAX_JSON_DEPTH is refused. Converted values
 * reach the store unchanged, results come back as JSON text, store errors pass through as they
 * are, and only exact names match. The table from all_data_commands drives most cases, each
 * changing one member of a valid body.
 */
#include "dispatch/dispatch_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/db_state_fixture.h"
#include "support/deep_json.h"
#include "text/json_depth.h"

namespace {

using nlohmann::json;

// Parses a successful reply's body. A failed call gives null JSON, so the test goes on after the
// recorded failure instead of throwing on parse.
struct DispatchTest : testing_support::DbStateTest {
  // The reply of a call expected to succeed, parsed.
  json ok(std::string_view name, const json& args) {
    const dispatch::Reply reply = run(name, args);
    EXPECT_TRUE(reply.ok) << name << " " << args.dump() << ": " << reply.body;
    return reply.ok ? json::parse(reply.body) : json();
  }
};

// Builds the whole argument error text so tests compare complete bodies. For key id, command
// delete_area and reason r it gives: invalid args `id` for command `delete_area`: r.
std::string argument_error(std::string_view key, std::string_view command,
                           std::string_view reason) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
         "`: " + std::string(reason);
}

// The reason for an absent required key repeats command and key, as in "command delete_area
// missing required key id".
std::string missing(std::string_view key, std::string_view command) {
  return argument_error(
      key, command,
      "command " + std::string(command) + " missing required key " + std::string(key));
}

// ---- Every command's arguments, kind by kind -------------------------------------------

enum class Kind {
  // Text kinds accept only strings. The optional ones also take null or absence, while
  // required_text refuses null with its own message.
  required_text,
  optional_text,
  // Integer kinds accept integers that fit in a signed 64-bit value, negatives included.
  // Floating-point values are refused even when whole, and the optional kind also takes null or
  // absence.
  required_integer,
  optional_integer,
  optional_boolean,
  // any_json must be present but accepts every value, null included, leaving content checks to the
  // store. json_array must be present and an array.
  any_json,
  json_array
};

// One argument of a command: its body key and the rule its value follows.
struct Argument {
  const char* key;
  Kind kind;
};

struct CommandArguments {
  const char* command;
  // A body under which every argument is valid; each case changes one member of it.
  const char* valid_body;
  std::vector<Argument> arguments;  // in the order they are taken
};

// Every data command, with a body that passes the argument checks and its arguments in the order
// the dispatcher reads them. The two system commands are not listed. Bodies name fixture rows such
// as area-inbox and project-inbox or ids that match nothing, so a call gets past the argument
// checks whether or not the store then finds a row.
const std::vector<CommandArguments>& all_data_commands() {
  using K = Kind;
  static const std::vector<CommandArguments> table = {
      {"load_all", "{}", {}},
      {"create_area",
       R"({"id":"a1","title":"T","color":"teal","collapsed":false,"sortOrder":1,"description":"d"})",
       {{"id", K::optional_text},
        {"title", K::required_text},
        {"color", K::required_text},
        {"collapsed", K::optional_boolean},
        {"sortOrder", K::optional_integer},
        {"description", K::optional_text}}},
      {"update_area",
       R"({"id":"area-inbox","data":{}})",
       {{"id", K::required_text}, {"data", K::any_json}}},
      {"delete_area", R"({"id":"nope"})", {{"id", K::required_text}}},
      {"create_project",
       R"({"id":"p1","areaId":"area-inbox","title":"P","color":"teal","sortOrder":1,"archived":false,"description":"d"})",
       {{"id", K::optional_text},
        {"areaId", K::required_text},
        {"title", K::required_text},
        {"color", K::required_text},
        {"sortOrder", K::optional_integer},
        {"archived", K::optional_boolean},
        {"description", K::optional_text}}},
      {"update_project",
       R"({"id":"project-inbox","data":{}})",
       {{"id", K::required_text}, {"data", K::any_json}}},
      {"delete_project", R"({"id":"nope"})", {{"id", K::required_text}}},
      {"create_heading",
       R"({"id":"h1","projectId":"project-inbox","title":"H","sortOrder":0})",
       {{"id", K::optional_text},
        {"projectId", K::required_text},
        {"title", K::required_text},
        {"sortOrder", K::optional_integer}}},
      {"update_heading",
       R"({"id":"h1","data":{}})",
       {{"id", K::required_text}, {"data", K::any_json}}},
      {"delete_heading", R"({"id":"h1"})", {{"id", K::required_text}}},
      {"create_task",
       R"({"data":{"projectId":"project-inbox","title":"T"}})",
       {{"data", K::any_json}}},
      {"update_task",
       R"({"id":"t1","data":{}})",
       {{"id", K::required_text}, {"data", K::any_json}}},
      {"delete_task", R"({"id":"t1"})", {{"id", K::required_text}}},
      {"create_checklist_item",
       R"({"taskId":"t1","data":{"text":"x"}})",
       {{"taskId", K::required_text}, {"data", K::any_json}}},
      {"update_checklist_item",
       R"({"taskId":"t1","itemId":"c1","data":{}})",
       {{"taskId", K::required_text}, {"itemId", K::required_text}, {"data", K::any_json}}},
      {"delete_checklist_item",
       R"({"taskId":"t1","itemId":"c1"})",
       {{"taskId", K::required_text}, {"itemId", K::required_text}}},
      {"create_tag",
       R"({"id":"g1","label":"L","color":"#112233","sortOrder":2})",
       {{"id", K::optional_text},
        {"label", K::required_text},
        {"color", K::required_text},
        {"sortOrder", K::optional_integer}}},
      {"update_tag", R"({"id":"g1","data":{}})", {{"id", K::required_text}, {"data", K::any_json}}},
      {"delete_tag", R"({"id":"g1"})", {{"id", K::required_text}}},
      {"replace_tags", R"({"tags":[]})", {{"tags", K::json_array}}},
      {"create_timeblock",
       R"({"id":"b1","title":"B","startSlot":2,"endSlot":4,"color":"#112233","taskId":"t1","date":"2025-01-02"})",
       {{"id", K::optional_text},
        {"title", K::required_text},
        {"startSlot", K::required_integer},
        {"endSlot", K::required_integer},
        {"color", K::required_text},
        {"taskId", K::optional_text},
        {"date", K::optional_text}}},
      {"update_timeblock",
       R"({"id":"b1","data":{}})",
       {{"id", K::required_text}, {"data", K::any_json}}},
      {"delete_timeblock", R"({"id":"b1"})", {{"id", K::required_text}}},
      {"import_records",
       R"({"replaceExisting":false,"areas":[],"projects":[],"tasks":[]})",
       {{"replaceExisting", K::optional_boolean},
        {"areas", K::json_array},
        {"projects", K::json_array},
        {"tasks", K::json_array}}},
  };
  return table;
}

// Required kinds answer an absent key with the "missing required key" text, while optional kinds
// let the call go on.
bool is_required(Kind kind) {
  return kind == Kind::required_text || kind == Kind::required_integer || kind == Kind::any_json ||
         kind == Kind::json_array;
}

// What one member value does to one argument kind: the reason of the argument error, or
// empty when the value is accepted (the call then reaches the command).
struct ValueCase {
  const char* value;  // JSON text; "<absent>" removes the key
  std::vector<std::pair<Kind, const char*>> rejected_reasons;
};

// Returns the rejection reason listed for one kind. An empty result means that kind accepts the
// value.
std::string reason_for(const ValueCase& value_case, Kind kind) {
  for (const auto& [k, reason] : value_case.rejected_reasons) {
    if (k == kind) return reason;
  }
  return "";
}

TEST_F(DispatchTest, EveryArgumentOfEveryCommandFollowsTheRuleOfItsKind) {
  using K = Kind;
  // Only required_text gets this message. Optional kinds and any_json accept null, and
  // required_integer and json_array have their own null texts.
  const char* TEXT_NULL = "invalid type: null, expected a string";
  // Integers within range pass integer kinds. 2.0 and 1e2 count as floating point and are refused,
  // 1e2 being shown as 100.0. 9223372036854775808 is one past the i64 maximum and is an "invalid
  // value". 100000000000000000000 is read as floating point and shown as 1e+20. A kind missing
  // from a value's list accepts that value.
  const std::vector<ValueCase> value_cases = {
      {"null",
       {{K::required_text, TEXT_NULL},
        {K::required_integer, "invalid type: null, expected i64"},
        {K::json_array, "invalid type: null, expected a sequence"}}},
      {"5",
       {{K::required_text, "invalid type: integer `5`, expected a string"},
        {K::optional_text, "invalid type: integer `5`, expected a string"},
        {K::optional_boolean, "invalid type: integer `5`, expected a boolean"},
        {K::json_array, "invalid type: integer `5`, expected a sequence"}}},
      {"-2",
       {{K::required_text, "invalid type: integer `-2`, expected a string"},
        {K::optional_text, "invalid type: integer `-2`, expected a string"},
        {K::optional_boolean, "invalid type: integer `-2`, expected a boolean"},
        {K::json_array, "invalid type: integer `-2`, expected a sequence"}}},
      {"2.0",
       {{K::required_text, "invalid type: floating point `2.0`, expected a string"},
        {K::optional_text, "invalid type: floating point `2.0`, expected a string"},
        {K::required_integer, "invalid type: floating point `2.0`, expected i64"},
        {K::optional_integer, "invalid type: floating point `2.0`, expected i64"},
        {K::optional_boolean, "invalid type: floating point `2.0`, expected a boolean"},
        {K::json_array, "invalid type: floating point `2.0`, expected a sequence"}}},
      {"3.5",
       {{K::required_integer, "invalid type: floating point `3.5`, expected i64"},
        {K::optional_integer, "invalid type: floating point `3.5`, expected i64"},
        {K::required_text, "invalid type: floating point `3.5`, expected a string"},
        {K::optional_text, "invalid type: floating point `3.5`, expected a string"},
        {K::optional_boolean, "invalid type: floating point `3.5`, expected a boolean"},
        {K::json_array, "invalid type: floating point `3.5`, expected a sequence"}}},
      {"1e2",
       {{K::required_integer, "invalid type: floating point `100.0`, expected i64"},
        {K::optional_integer, "invalid type: floating point `100.0`, expected i64"},
        {K::required_text, "invalid type: floating point `100.0`, expected a string"},
        {K::optional_text, "invalid type: floating point `100.0`, expected a string"},
        {K::optional_boolean, "invalid type: floating point `100.0`, expected a boolean"},
        {K::json_array, "invalid type: floating point `100.0`, expected a sequence"}}},
      {"9223372036854775807",
       {{K::required_text, "invalid type: integer `9223372036854775807`, expected a string"},
        {K::optional_text, "invalid type: integer `9223372036854775807`, expected a string"},
        {K::optional_boolean, "invalid type: integer `9223372036854775807`, expected a boolean"},
        {K::json_array, "invalid type: integer `9223372036854775807`, expected a sequence"}}},
      {"9223372036854775808",
       {{K::required_integer, "invalid value: integer `9223372036854775808`, expected i64"},
        {K::optional_integer, "invalid value: integer `9223372036854775808`, expected i64"},
        {K::required_text, "invalid type: integer `9223372036854775808`, expected a string"},
        {K::optional_text, "invalid type: integer `9223372036854775808`, expected a string"},
        {K::optional_boolean, "invalid type: integer `9223372036854775808`, expected a boolean"},
        {K::json_array, "invalid type: integer `9223372036854775808`, expected a sequence"}}},
      {"100000000000000000000",
       {{K::required_integer, "invalid type: floating point `1e+20`, expected i64"},
        {K::optional_integer, "invalid type: floating point `1e+20`, expected i64"},
        {K::required_text, "invalid type: floating point `1e+20`, expected a string"},
        {K::optional_text, "invalid type: floating point `1e+20`, expected a string"},
        {K::optional_boolean, "invalid type: floating point `1e+20`, expected a boolean"},
        {K::json_array, "invalid type: floating point `1e+20`, expected a sequence"}}},
      {"\"3\"",
       {{K::required_integer, "invalid type: string \"3\", expected i64"},
        {K::optional_integer, "invalid type: string \"3\", expected i64"},
        {K::optional_boolean, "invalid type: string \"3\", expected a boolean"},
        {K::json_array, "invalid type: string \"3\", expected a sequence"}}},
      {"true",
       {{K::required_text, "invalid type: boolean `true`, expected a string"},
        {K::optional_text, "invalid type: boolean `true`, expected a string"},
        {K::required_integer, "invalid type: boolean `true`, expected i64"},
        {K::optional_integer, "invalid type: boolean `true`, expected i64"},
        {K::json_array, "invalid type: boolean `true`, expected a sequence"}}},
      {"{}",
       {{K::required_text, "invalid type: a map, expected a string"},
        {K::optional_text, "invalid type: a map, expected a string"},
        {K::required_integer, "invalid type: a map, expected i64"},
        {K::optional_integer, "invalid type: a map, expected i64"},
        {K::optional_boolean, "invalid type: a map, expected a boolean"},
        {K::json_array, "invalid type: a map, expected a sequence"}}},
      {"[]",
       {{K::required_text, "invalid type: a sequence, expected a string"},
        {K::optional_text, "invalid type: a sequence, expected a string"},
        {K::required_integer, "invalid type: a sequence, expected i64"},
        {K::optional_integer, "invalid type: a sequence, expected i64"},
        {K::optional_boolean, "invalid type: a sequence, expected a boolean"}}},
  };

  // For each command and argument, the test first removes the key, then sets it to each listed
  // value in turn. The other members stay as in the valid body, so only this argument can cause an
  // argument error.
  for (const CommandArguments& command : all_data_commands()) {
    for (const Argument& argument : command.arguments) {
      SCOPED_TRACE(std::string(command.command) + " " + argument.key);
      json body = json::parse(command.valid_body);

      // Required kinds must answer with the exact missing-key text. Optional kinds must get no
      // argument error at all, though a store error may still follow.
      body.erase(argument.key);
      const dispatch::Reply absent = run(command.command, body);
      if (is_required(argument.kind)) {
        EXPECT_EQ(absent.body, missing(argument.key, command.command));
      } else {
        EXPECT_FALSE(absent.body.starts_with("invalid args")) << absent.body;
      }

      for (const ValueCase& value_case : value_cases) {
        SCOPED_TRACE(value_case.value);
        // The same body is reused each round, and writing the key replaces the previous value.
        body[argument.key] = json::parse(value_case.value);
        const dispatch::Reply reply = run(command.command, body);
        const std::string reason = reason_for(value_case, argument.kind);
        if (reason.empty()) {
          // An accepted value may still fail in the store, so only an argument-error reply counts
          // as wrong here.
          EXPECT_FALSE(!reply.ok && reply.body.starts_with("invalid args")) << reply.body;
        } else {
          EXPECT_FALSE(reply.ok);
          EXPECT_EQ(reply.body, argument_error(argument.key, command.command, reason));
        }
      }
    }
  }
}

// Members that no command reads are ignored rather than refused.
TEST_F(DispatchTest, EveryDataCommandRunsWithItsValidBodyAndExtraMembers) {
  for (const CommandArguments& command : all_data_commands()) {
    json body = json::parse(command.valid_body);
    body["somethingNoCommandReads"] = json::array({1, 2});
    const dispatch::Reply reply = run(command.command, body);
    EXPECT_FALSE(!reply.ok && reply.body.starts_with("invalid args"))
        << command.command << ": " << reply.body;
  }
}

TEST_F(DispatchTest, TheFirstFailingArgumentIsReportedAndTheRestAreNotExamined) {
  struct Case {
    const char* command;
    const char* body;
    std::string error;
  };
  // In the third case both slots are bad, but only startSlot, read first, is reported. In
  // create_project the id 7 is reported although areaId 8 is also wrong and title and color are
  // missing.
  const std::vector<Case> cases = {
      {"update_task", R"({"id":"t1"})",
       "invalid args `data` for command `update_task`: command update_task missing required key "
       "data"},
      {"create_timeblock", R"({"startSlot":1,"endSlot":2})", missing("title", "create_timeblock")},
      {"create_timeblock", R"({"title":"x","startSlot":"a","endSlot":"b"})",
       argument_error("startSlot", "create_timeblock", "invalid type: string \"a\", expected i64")},
      {"update_checklist_item", "{}", missing("taskId", "update_checklist_item")},
      {"create_project", R"({"id":7,"areaId":8})",
       argument_error("id", "create_project", "invalid type: integer `7`, expected a string")},
      // A body that is no object has no members at all.
      {"delete_area", "[\"id\"]", missing("id", "delete_area")},
      {"delete_area", "\"id\"", missing("id", "delete_area")},
      {"replace_tags", "null", missing("tags", "replace_tags")},
  };
  // Each body is parsed from text, so the non-object cases reach the dispatcher as an array, a
  // string and null.
  for (const Case& c : cases) {
    const dispatch::Reply reply = run(c.command, json::parse(c.body));
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, c.error) << c.command << " " << c.body;
  }
}

// The argument error comes before any store call, so the title stays as created.
TEST_F(DispatchTest, RejectedArgumentsChangeNothing) {
  ok("create_task",
     json::parse(R"({"data":{"id":"t1","projectId":"project-inbox","title":"Old"}})"));
  const dispatch::Reply reply = run("update_task", json::parse(R"({"id":"t1"})"));
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(ok("load_all", {})["tasks"][0]["title"], "Old");
}

TEST_F(DispatchTest, AValueOfBytesFailsEveryArgumentButNoArgumentCommandsRun) {
  // A binary JSON value stands for a bytes payload. The first argument a command reads is refused
  // with a reason naming bytes, while commands that read no argument run normally.
  const json bytes = json::binary({1, 2, 3});
  EXPECT_EQ(run("create_area", bytes).body,
            argument_error("id", "create_area",
                           "command create_area expected a value for key id but the IPC call used "
                           "a bytes payload"));
  EXPECT_EQ(run("delete_tag", bytes).body,
            argument_error("id", "delete_tag",
                           "command delete_tag expected a value for key id but the IPC call used a "
                           "bytes payload"));
  EXPECT_TRUE(run("load_all", bytes).ok);
  EXPECT_TRUE(run("get_system_locale", bytes).ok);
  EXPECT_TRUE(run("get_platform_info", bytes).ok);
}

// A tag list nested 25,000 deep once overflowed the stack of every front end.
TEST_F(DispatchTest, DeepNestingInAnyArgumentIsRejectedAndTheNextCallAnswered) {
  using testing_support::nested_arrays;
  using testing_support::nested_objects;
  // 25,000 levels of arrays, far beyond the limit.
  const std::string deep = nested_arrays(25'000);
  const std::string over = nested_objects(text::MAX_JSON_DEPTH);  // one more level as a member
  struct Case {
    const char* command;
    std::string body;
  };
  // Deep values go into text, integer, boolean and array arguments and inside data, so each place
  // is checked against the limit. load_all and get_platform_info, which read no argument, are
  // refused as well.
  const std::vector<Case> cases = {
      {"update_task", R"({"id":"t1","data":{"tags":)" + deep + "}}"},
      {"create_task",
       R"({"data":{"projectId":"project-inbox","title":"T","checklist":)" + deep + "}}"},
      {"replace_tags", R"({"tags":)" + deep + "}"},
      {"create_area", R"({"title":)" + deep + R"(,"color":"teal"})"},
      {"create_area", R"({"id":)" + over + R"(,"title":"A","color":"teal"})"},
      {"create_area", R"({"title":"A","color":"teal","sortOrder":)" + deep + "}"},
      {"create_area", R"({"title":"A","color":"teal","collapsed":)" + deep + "}"},
      {"create_timeblock",
       R"({"title":"B","startSlot":)" + deep + R"(,"endSlot":2,"color":"#000000"})"},
      {"load_all", deep},
      {"get_platform_info", R"({"x":)" + deep + "}"},
  };
  ok("create_task",
     json::parse(R"({"data":{"id":"t1","projectId":"project-inbox","title":"Kept"}})"));
  for (const Case& c : cases) {
    const dispatch::Reply reply = run(c.command, json::parse(c.body));
    EXPECT_FALSE(reply.ok) << c.command;
    EXPECT_EQ(reply.body, text::json_too_deep_message()) << c.command;
  }
  // Nothing from the refused calls reached the store. The task keeps its empty tags and only the
  // fixture's one area remains.
  const json snapshot = ok("load_all", {});
  ASSERT_EQ(snapshot["tasks"].size(), 1u);
  EXPECT_EQ(snapshot["tasks"][0]["tags"], json::array());
  EXPECT_EQ(count("SELECT COUNT(*) FROM areas"), 1);
  // Nesting up to the limit is ordinary input.
  const std::string at_limit = nested_arrays(text::MAX_JSON_DEPTH - 2);
  EXPECT_TRUE(
      run("update_task", json::parse(R"({"id":"t1","data":{"tags":)" + at_limit + "}}")).ok);
}

// ---- What the converted values do once they reach the store ------------------------

TEST_F(DispatchTest, AbsentOrNullFlagsReachTheStoreAsFalse) {
  // Absent, null and false all store false, and only true sets the flag. The same rule holds for a
  // project's archived.
  for (const char* collapsed : {"<absent>", "null", "false"}) {
    json body = {{"title", "A"}, {"color", "teal"}};
    if (std::string(collapsed) != "<absent>") body["collapsed"] = json::parse(collapsed);
    EXPECT_EQ(ok("create_area", body)["collapsed"], false) << collapsed;
  }
  EXPECT_EQ(
      ok("create_area", {{"title", "A"}, {"color", "teal"}, {"collapsed", true}})["collapsed"],
      true);
  EXPECT_EQ(ok("create_project",
               json::parse(R"({"areaId":"area-inbox","title":"P","color":"teal"})"))["archived"],
            false);
  EXPECT_EQ(
      ok("create_project",
         json::parse(
             R"({"areaId":"area-inbox","title":"P","color":"teal","archived":null})"))["archived"],
      false);
}

TEST_F(DispatchTest, IntegersAndTextsReachTheStoreUnchanged) {
  // -2 and the i64 maximum pass through unchanged. taskId t9 is kept as given, though no task with
  // that id was created here.
  const json block = ok("create_timeblock", json::parse(R"({"title":"B","startSlot":-2,
      "endSlot":9223372036854775807,"color":"#123456","taskId":"t9","date":"2025-03-04"})"));
  EXPECT_EQ(block["startSlot"], -2);
  EXPECT_EQ(block["endSlot"], 9223372036854775807LL);
  EXPECT_EQ(block["taskId"], "t9");
  EXPECT_EQ(block["date"], "2025-03-04");
  // A 36-character id shows the store made a UUID when none was given.
  EXPECT_EQ(block["id"].get<std::string>().size(), 36u);

  // Only label and colour: no id (the store makes one) and no sort order (the count).
  const auto tags_before = count("SELECT COUNT(*) FROM tag_definitions");
  const json tag = ok("create_tag", {{"label", "new"}, {"color", "#000000"}});
  EXPECT_EQ(tag["id"].get<std::string>().size(), 36u);
  // With no sortOrder given, the new tag takes the count of tags before it: 3 existing tags give
  // sortOrder 3.
  EXPECT_EQ(tag["sortOrder"], tags_before);
}

TEST_F(DispatchTest, UpdateWithNullDataReachesTheStore) {
  ok("create_task", json::parse(R"({"data":{"id":"t1","projectId":"project-inbox","title":"T"}})"));
  // Null data is an accepted any_json value, and the task comes back unchanged.
  const json task = ok("update_task", {{"id", "t1"}, {"data", nullptr}});
  EXPECT_EQ(task["id"], "t1");
  EXPECT_EQ(task["title"], "T");
}

// Each result kind has its own JSON text: false or true for deletes, null for a missing row or a
// create the store refused, an object for a created row and an array for replaced tags.
TEST_F(DispatchTest, RepliesAreTheJsonOfEachKindOfResult) {
  EXPECT_EQ(run("delete_area", {{"id", "nope"}}).body, "false");
  EXPECT_EQ(run("update_tag", {{"id", "nope"}, {"data", {{"label", "x"}}}}).body, "null");
  EXPECT_EQ(
      run("create_project", json::parse(R"({"areaId":"no-area","title":"P","color":"teal"})")).body,
      "null");
  // Quotes in text are escaped in the reply, and sortOrder is filled in although the body had
  // none.
  EXPECT_EQ(run("create_area", json::parse(R"({"id":"a1","title":"A \"q\"","color":"teal"})")).body,
            R"({"id":"a1","title":"A \"q\"","color":"teal","collapsed":false,"sortOrder":1})");
  EXPECT_EQ(run("delete_area", {{"id", "a1"}}).body, "true");
  const json tags =
      ok("replace_tags", json::parse(R"({"tags":[{"label":"x","color":"#000000"}]})"));
  ASSERT_TRUE(tags.is_array());
  EXPECT_EQ(tags.size(), 1u);
  EXPECT_TRUE(run("load_all", {}).body.starts_with(R"({"areas":[{"id":"area-inbox")"));
}

TEST_F(DispatchTest, StoreErrorsPassThroughAsTheRejectionText) {
  // This body passes the argument checks, since data is any_json, so the error text is the store's
  // own.
  const dispatch::Reply reply =
      run("create_task", json::parse(R"({"data":{"title":"no project"}})"));
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.body, "projectId is required");
}

// ---- Names ------------------------------------------------------------------------------

TEST_F(DispatchTest, OnlyTheExactNamesMatch) {
  // Matching is exact. Case, surrounding whitespace, a trailing newline, prefixes and suffixes all
  // miss, and an unknown name gets no reply at all rather than an error reply.
  for (const char* name : {"Load_all", "load_all ", " load_all", "load", "load_all\n", "",
                           "LOAD_ALL", "get_system_locale2", "plugin:fs|read_text_file"}) {
    EXPECT_FALSE(dispatch::dispatch_command(name, json::object(), &db_state).has_value()) << name;
  }
  // The name goes into the text unchanged, so the trailing space shows as a double space.
  EXPECT_EQ(dispatch::command_not_found("Load_all"), "Command Load_all not found");
  EXPECT_EQ(dispatch::command_not_found("load_all "), "Command load_all  not found");
}

TEST_F(DispatchTest, LoadAllRunsWithAnyBody) {
  // load_all reads no argument, so any body, including a non-object, is accepted.
  for (const char* body : {"{}", "null", "5", "\"x\"", "[1,2]", R"({"id":3})"}) {
    EXPECT_TRUE(run("load_all", json::parse(body)).ok) << body;
  }
}

// With a null DbState, each data command answers an argument error on the key "state", while the
// two system commands still answer a JSON string.
TEST(DispatchWithoutState, DataCommandsNameTheStateAndSystemCommandsStillAnswer) {
  db::DbState* const no_store = nullptr;
  for (const auto& command : all_data_commands()) {
    auto reply =
        dispatch::dispatch_command(command.command, json::parse(command.valid_body), no_store);
    ASSERT_TRUE(reply.has_value()) << command.command;
    EXPECT_FALSE(reply->ok);
    EXPECT_EQ(reply->body,
              argument_error("state", command.command, "the database state is not registered"));
  }
  for (const char* name : {"get_system_locale", "get_platform_info"}) {
    auto reply = dispatch::dispatch_command(name, json::object(), no_store);
    ASSERT_TRUE(reply.has_value()) << name;
    EXPECT_TRUE(reply->ok);
    EXPECT_TRUE(json::parse(reply->body).is_string()) << reply->body;
  }
}

// 24 data commands plus 2 system commands. Each name gets some reply even with no store, which is
// how a recognised name differs from an unknown one.
TEST(DispatchNames, TheTwentySixCommandsAreRecognised) {
  db::DbState* const no_store = nullptr;
  std::vector<std::string> names;
  for (const auto& command : all_data_commands()) names.push_back(command.command);
  names.push_back("get_system_locale");
  names.push_back("get_platform_info");
  ASSERT_EQ(names.size(), 26u);
  for (const std::string& name : names) {
    EXPECT_TRUE(dispatch::dispatch_command(name, json::object(), no_store).has_value()) << name;
  }
}

}  // namespace
