/*
 * Tests parse_page_call, which turns a page message into a command name and JSON arguments, or
 * into an error text. A message nested too deeply gets the depth message. Text that fails to parse
 * gets "not valid JSON: " followed by the parser's reason. Valid JSON without a string cmd in an
 * object gets the no-name message.
 */
#include "shell/core/page_call.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/deep_json.h"
#include "text/json_depth.h"
#include "text/json_parse.h"

namespace {

using nlohmann::json;
using testing_support::nested_arrays;

TEST(PageCall, HostileMessagesAreRejectedWithTheirReason) {
  struct Case {
    std::string message;
    std::string error;
  };
  const std::string no_name = "a call needs a command name";
  // Depth is tested with both arrays and objects, inside the arguments and at the top level. The
  // last three messages are valid JSON but lack a string cmd member inside an object.
  const std::vector<Case> cases = {
      // 100,000 deep once killed the desktop app; it is refused before it is parsed.
      {R"({"cmd":"update_task","args":{"id":"t","data":{"tags":)" + nested_arrays(100'000) + "}}}",
       text::json_too_deep_message()},
      {R"({"cmd":"plugin:fs|write_text_file","args":)" + testing_support::nested_objects(600) + "}",
       text::json_too_deep_message()},
      {nested_arrays(100'000), text::json_too_deep_message()},
      {R"(["load_all"])", no_name},
      {R"({"cmd":7})", no_name},
      {R"({"args":{}})", no_name},
  };
  for (const Case& c : cases) {
    const auto call = shell::parse_page_call(c.message);
    ASSERT_FALSE(call.has_value()) << c.message.substr(0, 60);
    EXPECT_EQ(call.error(), c.error) << c.message.substr(0, 60);
  }
}

// Text that does not parse was once answered "a call needs a command name"; the answer now
// says that the text is no JSON and where the parser stopped.
TEST(PageCall, TextThatDoesNotParseIsAnsweredAsNotValidJson) {
  // Each reason is a fragment of the parser's message. The cases are a lone surrogate escape, a
  // number out of range quoted back, a raw NUL shown as U+0000, and text after a complete value.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "unexpected end of input"},
      {"not json", "invalid literal"},
      {R"({"cmd":"load_all","args":{"title":"\ud800"}})", "surrogate"},
      {R"({"cmd":"load_all","args":{"n":1e400}})", "1e400"},
      {std::string(R"({"cmd":"load_all)") + '\0' + R"("})", "U+0000"},
      {R"({"cmd":"load_all"} trailing)", "end of input"},
  };
  for (const auto& [message, reason] : cases) {
    const auto call = shell::parse_page_call(message);
    ASSERT_FALSE(call.has_value()) << message;
    EXPECT_TRUE(call.error().starts_with("not valid JSON: ")) << call.error();
    EXPECT_NE(call.error().find(reason), std::string::npos) << call.error();
  }
}

TEST(PageCall, ErrorTextsKeepWhatFollowsANulEscaped) {
  // The explicit length of 25 keeps the NUL and the text after it, which a plain char pointer
  // would cut off. The NUL becomes a six-character escape.
  EXPECT_EQ(text::escape_nul(std::string("Command no\0such not found", 25)),
            "Command no\\u0000such not found");
  EXPECT_EQ(text::escape_nul("plain"), "plain");
}

TEST(PageCall, AWellFormedCallKeepsItsNameAndArguments) {
  const auto with_args = shell::parse_page_call(
      R"({"cmd":"update_task","args":{"id":"t1","data":{"title":"[[[{{{"}}})");
  ASSERT_TRUE(with_args.has_value()) << with_args.error();
  EXPECT_EQ(with_args->command, "update_task");
  EXPECT_EQ(with_args->args, json::parse(R"({"id":"t1","data":{"title":"[[[{{{"}})"));

  const auto without_args = shell::parse_page_call(R"({"cmd":"load_all"})");
  ASSERT_TRUE(without_args.has_value()) << without_args.error();
  // A missing args member becomes an empty object, not null.
  EXPECT_EQ(without_args->args, json::object());
}

}  // namespace
