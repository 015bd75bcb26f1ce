/*
 * Tests the typed readers of a key in a JSON value. Each returns a value only when the key is
 * present and holds exactly the matching JSON type. A missing key, a wrong type, or a value that
 * is not an object gives nothing.
 */
#include "models/json_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace models;

struct IntegerCase {
  const char* json;
  std::optional<std::int64_t> expected;
};

class JsonInteger : public ::testing::TestWithParam<IntegerCase> {};

// Integers are taken over the exact int64 range. 2^63 and above, or anything below -2^63, gives
// nothing. 2.0 and 1e3 parse as floating point and are refused like 1.5, as are strings, booleans
// and null.
TEST_P(JsonInteger, AcceptsOnlyWholeNumbersWithinInt64) {
  const Json object = Json::parse(std::string(R"({"n":)") + GetParam().json + "}");
  EXPECT_EQ(json_integer(object, "n"), GetParam().expected) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonInteger,
    ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"-2", -2}, IntegerCase{"4", 4},
                      IntegerCase{"9223372036854775807", INT64_MAX},
                      IntegerCase{"-9223372036854775808", INT64_MIN},
                      IntegerCase{"9223372036854775808", std::nullopt},
                      IntegerCase{"18446744073709551616", std::nullopt},
                      IntegerCase{"-9223372036854775809", std::nullopt},
                      IntegerCase{"2.0", std::nullopt}, IntegerCase{"1.5", std::nullopt},
                      IntegerCase{"1e3", std::nullopt}, IntegerCase{"\"7\"", std::nullopt},
                      IntegerCase{"true", std::nullopt}, IntegerCase{"null", std::nullopt}));

// A key holding null counts as present for is_present but gives no string. 1 is neither a string
// nor a boolean.
TEST(JsonKeys, StringsBooleansAndPresence) {
  const Json object = Json::parse(R"({"s":"x","e":"","n":null,"b":true,"f":false,"one":1})");
  EXPECT_EQ(json_string(object, "s"), "x");
  EXPECT_EQ(json_string(object, "e"), "");
  EXPECT_EQ(json_string(object, "n"), std::nullopt);
  EXPECT_EQ(json_string(object, "one"), std::nullopt);
  EXPECT_EQ(json_string(object, "missing"), std::nullopt);
  EXPECT_EQ(json_boolean(object, "b"), true);
  EXPECT_EQ(json_boolean(object, "f"), false);
  EXPECT_EQ(json_boolean(object, "one"), std::nullopt);
  EXPECT_TRUE(is_present(object, "n"));
  EXPECT_FALSE(is_present(object, "missing"));
}

TEST(JsonKeys, NonObjectsHaveNoKeys) {
  for (const char* text : {R"(["s"])", R"("s")", "null", "3"}) {
    const Json value = Json::parse(text);
    EXPECT_FALSE(is_present(value, "s")) << text;
    EXPECT_EQ(json_string(value, "s"), std::nullopt) << text;
  }
}

}  // namespace
