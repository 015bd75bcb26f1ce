/*
 * Tests the system information helpers with fixed inputs and, for locale and platform, against the
 * running process. It covers tool output decoding and trimming, locale settings turned into tags,
 * os-release parsing, the platform line, and running external tools through run_tool. Most tests
 * are tables of cases that print the input on failure. The SystemLocale test changes process
 * environment variables and leaves LC_ALL, LC_MESSAGES and LANG unset. The RunTool tests start
 * real sh, cat and head processes.
 */
#include "system_info/system_info.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>
#include <vector>

#include "system_info/child_process.h"
#include "system_info/locale_tag.h"
#include "system_info/os_release.h"
#include "system_info/tool_output.h"

namespace {

// The cases require that invalid sequences become replacements, that a valid but truncated prefix
// becomes a single one, and that white space is trimmed from both ends after decoding. So a lone
// invalid byte between spaces keeps only its replacement.
TEST(ToolOutput, DecodesUtf8ReplacingInvalidSequencesAndTrimsWhiteSpace) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"en_US\n", "en_US"},
      {"\n\n  en_US \t\r\n\n", "en_US"},
      {"\xC2\xA0"
       "de\xE2\x80\x83\xE3\x80\x80",
       "de"},                              // NBSP, EM SPACE, IDEOGRAPHIC SPACE
      {"a\xE2\x80\x8B", "a\xE2\x80\x8B"},  // ZERO WIDTH SPACE is not White_Space
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"a\xC3", "a\xEF\xBF\xBD"},                                // truncated at the end
      {"\xE2\x82x", "\xEF\xBF\xBDx"},                            // one U+FFFD for the valid prefix
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong: two stray bytes
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {" \xFF ", "\xEF\xBF\xBD"},
      {std::string("x\0y", 3), std::string("x\0y", 3)},
  };
  for (const Case& c : cases) {
    // PrintToString shows the input bytes escaped, since raw invalid bytes would not print
    // readably.
    EXPECT_EQ(system_info::decode_tool_output(c.bytes), c.text) << testing::PrintToString(c.bytes);
  }
}

// When @rg= is followed by at least two bytes and the setting has a region, the result is the
// language plus those two bytes in upper case, dropping the script and the old region:
// zh_Hant_TW@rg=hkzzzz gives zh-HK. Otherwise underscores become hyphens, and a setting without a
// region gets the override appended after its unchanged text.
TEST(LocaleTag, FollowsTheRegionOverrideRule) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en_US", "en-US"},
      {"de", "de"},
      {"en_US@rg=gbzzzz", "en-GB"},
      {"pt_BR@rg=ptzzzz", "pt-PT"},
      {"en_US@rg=g", "en-US@rg=g"},
      {"en@rg=gbzzzz", "en@rg=gbzzzz-GB"},
      {"zh_Hant_TW", "zh-Hant-TW"},
      {"zh_Hant_TW@rg=hkzzzz", "zh-HK"},
      {"en_US@rg=gbzzzz@rg=frzzzz", "en-GB"},  // only the first marker counts
      {"en_US@rg=gb", "en-GB"},                // exactly two bytes after the marker
      {"en_US@RG=gbzzzz", "en-US@RG=gbzzzz"},  // the marker is case-sensitive
      {"", ""},
  };
  for (const auto& [setting, tag] : cases)
    EXPECT_EQ(system_info::locale_tag(setting), tag) << setting;
}

TEST(LocaleTag, TrimmedToolOutputGoesThroughTheSameRule) {
  // Trimming happens before the tag rule, so the surrounding line feeds and space never reach it.
  EXPECT_EQ(system_info::locale_tag(system_info::decode_tool_output("\n en_GB\n\n")), "en-GB");
}

// The order is LC_ALL, then LC_MESSAGES, then LANG, and the first non-empty one is used. The
// codeset, from the dot up to any @, is dropped while the @ modifier stays. C, C.UTF-8 and POSIX
// give an empty setting.
TEST(PosixLocaleSetting, TakesTheFirstNonEmptyVariableWithoutItsCodeset) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* setting;
  };
  const std::vector<Case> cases = {
      {"", "", "en_US.UTF-8", "en_US"},
      {"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "de_DE"},
      {"", "fr_FR.ISO-8859-1", "en_US.UTF-8", "fr_FR"},
      {"", "", "sr_RS.UTF-8@latin", "sr_RS@latin"},
      {"", "", "C", ""},
      {"", "", "C.UTF-8", ""},
      {"POSIX", "", "en_US.UTF-8", ""},  // LC_ALL wins even when it means no locale
      {"", "", "", ""},
      {"", "", "pt_BR", "pt_BR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(system_info::posix_locale_setting(c.lc_all, c.lc_messages, c.lang), c.setting)
        << c.lc_all << "|" << c.lc_messages << "|" << c.lang;
  }
}

// setenv changes the whole process's environment, so other tests in the same process see these
// values until the unsetenv calls below.
TEST(SystemLocale, ComesFromTheEnvironment) {
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "", 1);
  ::setenv("LANG", "zh_Hant_TW.UTF-8", 1);
  EXPECT_EQ(system_info::get_system_locale(), "zh-Hant-TW");
  ::setenv("LC_ALL", "C", 1);
  // LC_ALL set to C takes precedence over LANG and yields no locale.
  EXPECT_EQ(system_info::get_system_locale(), "");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANG");
  // With all three variables unset, the result is empty as well.
  EXPECT_EQ(system_info::get_system_locale(), "");
}

// Covers double and single quotes, backslash escapes, a commented line, a trailing carriage return
// and an empty value.
TEST(OsRelease, ReadsQuotedAndPlainValues) {
  const std::string text =
      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
      "NAME=\"Debian GNU/Linux\"\n"
      "# NAME=commented\n"
      "VERSION_ID=\"12\"\r\n"
      "ID=debian\n"
      "SINGLE='it is'\n"
      "ESCAPED=\"say \\\"hi\\\"\"\n"
      "EMPTY=\n";
  EXPECT_EQ(system_info::os_release_value(text, "NAME"), "Debian GNU/Linux");
  EXPECT_EQ(system_info::os_release_value(text, "VERSION_ID"), "12");
  EXPECT_EQ(system_info::os_release_value(text, "ID"), "debian");
  EXPECT_EQ(system_info::os_release_value(text, "SINGLE"), "it is");
  EXPECT_EQ(system_info::os_release_value(text, "ESCAPED"), "say \"hi\"");
  EXPECT_EQ(system_info::os_release_value(text, "EMPTY"), "");
  // A key absent from the text, or only a prefix of one, gives nullopt rather than an empty
  // string.
  EXPECT_EQ(system_info::os_release_value(text, "VERSION"), std::nullopt);
  EXPECT_EQ(system_info::os_release_value(text, "NAM"), std::nullopt);
}

TEST(PlatformLine, NamesTheSystemItsVersionAndTheMachine) {
  EXPECT_EQ(system_info::platform_line("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n", "x86_64"),
            "Debian GNU/Linux 12 (x86_64)");
  // A missing VERSION_ID leaves the two spaces that would surround it. With no NAME, the system is
  // called Linux.
  EXPECT_EQ(system_info::platform_line("NAME=Arch\n", "aarch64"), "Arch  (aarch64)");
  EXPECT_EQ(system_info::platform_line("", ""), "Linux  ()");
}

// Checked against uname itself, since the machine differs between hosts. The name part is only
// required not to start with a space.
TEST(PlatformInfo, EndsWithThisMachinesArchitecture) {
  utsname names{};
  ASSERT_EQ(::uname(&names), 0);
  const std::string info = system_info::get_platform_info();
  EXPECT_TRUE(info.ends_with(std::string(" (") + names.machine + ")")) << info;
  EXPECT_FALSE(info.starts_with(" ")) << info;
}

TEST(RunTool, CapturesStandardOutputOnly) {
  // Standard error and the exit status 3 are both ignored. Only what went to standard output comes
  // back, line feed included.
  EXPECT_EQ(system_info::run_tool("sh", {"-c", "echo out; echo err >&2; exit 3"}), "out\n");
}

TEST(RunTool, GivesTheToolAnEmptyStandardInput) {
  // cat would wait forever on an inherited terminal or pipe.
  EXPECT_EQ(system_info::run_tool("cat", {}), "");
}

// 300000 bytes on each stream is more than a pipe holds by default. Reading one stream to its end
// before the other would leave the tool blocked writing the other.
TEST(RunTool, ReadsLargeOutputOnBothStreamsWithoutStalling) {
  auto output = system_info::run_tool(
      "sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' e >&2; head -c 300000 /dev/zero"});
  ASSERT_TRUE(output.has_value());
  EXPECT_EQ(output->size(), 300000u);
}

// A program that cannot be started gives nullopt, unlike a tool that runs and prints nothing,
// which gives an empty string.
TEST(RunTool, AMissingProgramCannotBeStarted) {
  EXPECT_EQ(system_info::run_tool("quillmore-no-such-tool", {}), std::nullopt);
}

}  // namespace
