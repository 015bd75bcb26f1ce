#include "shell/core/text_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace shell {
namespace {

TEST(TextFile, ReadDropsALeadingByteOrderMarkOnly) {
  testing_support::TempDir temp;
  const auto file = temp.path / "tasks.csv";
  ASSERT_TRUE(write_text_file(file, "\xEF\xBB\xBFTitle,\xEF\xBB\xBFNotes\n").has_value());
  EXPECT_EQ(read_text_file(file).value(), "Title,\xEF\xBB\xBFNotes\n");
}

TEST(TextFile, RefusesWhatIsNotUtf8Text) {
  testing_support::TempDir temp;
  const auto file = temp.path / "latin1.csv";
  std::ofstream(file) << "caf\xE9";
  EXPECT_FALSE(read_text_file(file).has_value());
  EXPECT_FALSE(read_text_file(temp.path).has_value());  // a directory
  EXPECT_FALSE(read_text_file(temp.path / "missing.csv").has_value());
}

}  // namespace
}  // namespace shell
