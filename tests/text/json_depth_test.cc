#include "text/json_depth.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "support/deep_json.h"

namespace {

using testing_support::nested_arrays;
using testing_support::nested_objects;

struct DepthCase {
  std::string text;
  bool within;
};

TEST(JsonDepth, TextAndParsedValueAgreeAtTheLimit) {
  constexpr std::size_t limit = text::MAX_JSON_DEPTH;
  const std::vector<DepthCase> cases = {
      {"7", true},
      {"[]", true},
      {nested_arrays(limit, "1"), true},
      {nested_arrays(limit + 1, "1"), false},
      {nested_objects(limit), true},
      {nested_objects(limit + 1), false},
      {"[" + nested_objects(limit - 1) + "," + nested_arrays(limit - 1) + "]", true},
      {"[" + nested_objects(limit - 1) + "," + nested_arrays(limit) + "]", false},
      {nested_arrays(100'000), false},
  };
  for (const DepthCase& c : cases) {
    const std::string shown = c.text.substr(0, 40);
    EXPECT_EQ(text::json_text_within_depth(c.text), c.within) << shown;
    const auto value = nlohmann::json::parse(c.text, nullptr, false);
    ASSERT_FALSE(value.is_discarded()) << shown;
    EXPECT_EQ(text::json_value_within_depth(value), c.within) << shown;
  }
}

TEST(JsonDepth, TheTextScanSkipsStringsAndCannotBeFooledByClosers) {
  const std::vector<DepthCase> cases = {
      // Brackets inside strings, with escaped quotes and backslashes around them.
      {R"(["[[[[", "\"[[[[", "\\", "{{{{"])", true},
      // An escaped backslash ends the escape: the quote after it closes the string.
      {R"(["\\"[[[])", false},
      // Stray closers first must not make room for deeper openers later.
      {"]]]]" + nested_arrays(4), false},
  };
  for (const DepthCase& c : cases) {
    EXPECT_EQ(text::json_text_within_depth(c.text, 3), c.within) << c.text;
  }
}

}  // namespace
