/*
 * Checks text::is_valid_utf8 against a table of byte strings, each run as its own parameterized
 * case. Valid one- to four-byte sequences and mixed text pass. Truncated, overlong, surrogate,
 * above-U+10FFFF, lone continuation and 0xFF bytes fail.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
  std::string bytes;
  bool valid;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, ValidatesLikeTheStandard) {
  EXPECT_EQ(text::is_valid_utf8(GetParam().bytes), GetParam().valid);
}

// The empty string counts as valid. A continuation byte with no lead byte fails whether it starts
// the string or follows ASCII.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Test,
    ::testing::Values(Utf8Case{"", true}, Utf8Case{"plain", true}, Utf8Case{"caf\xC3\xA9", true},
                      Utf8Case{"\xE2\x82\xAC", true}, Utf8Case{"\xF0\x9F\x98\x80", true},
                      Utf8Case{"\xC3", false},              // truncated
                      Utf8Case{"\xC0\xAF", false},          // overlong
                      Utf8Case{"\xE0\x80\xAF", false},      // overlong three-byte
                      Utf8Case{"\xED\xA0\x80", false},      // surrogate
                      Utf8Case{"\xF4\x90\x80\x80", false},  // above U+10FFFF
                      Utf8Case{"\xE2\x80", false},          // truncated three-byte
                      Utf8Case{"\xFF", false}, Utf8Case{"a\x80", false}, Utf8Case{"\x80", false},
                      Utf8Case{"plain, caf\xC3\xA9, \xE2\x80\xA6, \xF0\x9F\x93\x8B", true}));

}  // namespace
