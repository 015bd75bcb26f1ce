/*
 * Tests the main window's access grant. resolve_scopes turns the grant's read and write scope
 * patterns into real roots using the app data, home and download variables. check_path then
 * answers a canonical, link-free path only when it lies strictly inside a root of the requested
 * access, and add_picked_path opens one chosen file. check_command needs the window label, the own
 * page and a granted command. is_openable_address is a one-pass scan that matches the plugin's
 * address pattern and caps the length. The GrantPaths fixture builds a temporary home with a
 * symlink leading out, which the path cases rely on.
 */
#include "shell/core/grant.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "shell/core/text_file.h"
#include "support/temp_dir.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// The window label comes first, then the granted commands. Reads cover app data and home, and
// writes cover app data and the download folder. The fifth list stays empty here.
Grant page_grant() {
  return {"main",
          {"plugin:fs|read_text_file", "plugin:fs|write_text_file"},
          {"$APPDATA/**", "$HOME/**"},
          {"$APPDATA/**", "$DOWNLOAD/**"},
          {}};
}

class GrantPaths : public testing::Test {
 protected:
  // The outside directory sits next to home, not in it, and holds the secret file. link-out is a
  // directory link from home to outside, so a path through it lies inside home as written but
  // resolves outside.
  void SetUp() override {
    home_ = temp_.path / "home";
    fs::create_directories(home_ / ".local/share/com.quillmore");
    fs::create_directories(home_ / "Downloads");
    fs::create_directories(temp_.path / "outside");
    std::ofstream(temp_.path / "outside/secret.txt") << "secret";
    std::ofstream(home_ / "notes.csv") << "a,b";
    fs::create_directory_symlink(temp_.path / "outside", home_ / "link-out");
    // The variables come in app data, home, download order. The ASSERT in SetUp stops the test
    // when resolution fails.
    auto scopes = resolve_scopes(
        page_grant(), {home_ / ".local/share/com.quillmore", home_, home_ / "Downloads"});
    ASSERT_TRUE(scopes.has_value()) << scopes.error();
    scopes_ = *scopes;
  }

  testing_support::TempDir temp_;
  fs::path home_;
  PathScopes scopes_;
};

TEST_F(GrantPaths, AllowsOnlyPathsThatResolveInsideTheScopeOfTheirAccess) {
  struct Case {
    std::string path;
    Access access;
    bool allowed;
  };
  const std::string home = home_.string();
  const std::string outside = (temp_.path / "outside").string();
  // Each refused case escapes by another route: a plain outside path, ".." climbing out of home,
  // ".." after a writable folder, ".." through a directory that does not exist, or a link. The
  // root itself, a relative path and an empty path are refused as well.
  const std::vector<Case> cases = {
      {home + "/notes.csv", Access::read, true},
      {home + "/.local/share/com.quillmore/export.csv", Access::write, true},
      {home + "/Downloads/tasks.csv", Access::write, true},
      {home + "/notes.csv", Access::write, false},  // home is readable, not writable
      {outside + "/secret.txt", Access::read, false},
      {home + "/../outside/secret.txt", Access::read, false},
      {home + "/Downloads/../../outside/new.csv", Access::write, false},
      {home + "/missing/../../outside/secret.txt", Access::read, false},
      {home + "/link-out/secret.txt", Access::read, false},  // a symlink leading out
      {home, Access::read, false},                           // the root itself is no file of it
      {"notes.csv", Access::read, false},                    // relative
      {"", Access::read, false},
  };
  for (const Case& c : cases) {
    // check_path returns the canonical path or an error text, so only its presence is compared
    // here.
    auto checked = check_path(scopes_, c.access, c.path);
    EXPECT_EQ(checked.has_value(), c.allowed) << c.path;
  }
}

TEST_F(GrantPaths, AnsweredPathIsTheCanonicalOne) {
  // Downloads/../notes.csv resolves to home/notes.csv, which is readable because home is a read
  // scope.
  auto checked = check_path(scopes_, Access::read, (home_ / "Downloads/../notes.csv").string());
  ASSERT_TRUE(checked.has_value());
  EXPECT_EQ(*checked, fs::canonical(home_ / "notes.csv"));
}

// "Downloads/nonexist/../linkdir/.bashrc" was once answered with the link still in it; only
// the final open stopped the write. The answer now has no link in any part, or is a refusal.
TEST_F(GrantPaths, AnsweredPathHasNoLinkInAnyPart) {
  // linkdir in Downloads points back to home, and again points to Downloads itself. One link leads
  // out of the write root and the other stays in it.
  fs::create_directory_symlink(home_, home_ / "Downloads/linkdir");
  fs::create_directory_symlink(home_ / "Downloads", home_ / "Downloads/again");
  const std::string downloads = (home_ / "Downloads").string();
  for (const std::string& path :
       {downloads + "/nonexist/../linkdir/.bashrc", downloads + "/linkdir/.bashrc",
        downloads + "/again/linkdir/.bashrc"}) {
    // All three paths reach home/.bashrc, outside the write root: after a missing directory,
    // directly, and through a second link.
    EXPECT_FALSE(check_path(scopes_, Access::write, path).has_value()) << path;
  }
  // Links that stay inside are followed: again/again/new.csv becomes Downloads/new.csv in
  // canonical form.
  auto through_links = check_path(scopes_, Access::write, downloads + "/again/again/new.csv");
  ASSERT_TRUE(through_links.has_value()) << through_links.error();
  EXPECT_EQ(*through_links, fs::canonical(home_ / "Downloads") / "new.csv");
  // A part that does not exist after a link is kept as written beneath the resolved directory.
  // again/sub/new.csv gives Downloads/sub/new.csv.
  auto below_missing = check_path(scopes_, Access::write, downloads + "/again/sub/new.csv");
  ASSERT_TRUE(below_missing.has_value()) << below_missing.error();
  EXPECT_EQ(*below_missing, fs::canonical(home_ / "Downloads") / "sub/new.csv");

  // A link that names itself cannot be resolved, so the write is refused.
  fs::create_symlink("loop", home_ / "Downloads/loop");
  EXPECT_FALSE(check_path(scopes_, Access::write, downloads + "/loop").has_value());
}

TEST_F(GrantPaths, APickedFileOutsideTheScopesBecomesReadableAndWritable) {
  const fs::path picked = temp_.path / "outside/secret.txt";
  ASSERT_FALSE(check_path(scopes_, Access::write, picked.string()).has_value());
  // The picked path is added with a ".." step but checked in its plain form, so the resolved file
  // is what gets opened.
  add_picked_path(scopes_, temp_.path / "outside/../outside/secret.txt");
  EXPECT_TRUE(check_path(scopes_, Access::read, picked.string()).has_value());
  EXPECT_TRUE(check_path(scopes_, Access::write, picked.string()).has_value());
  // Only that file: its neighbours stay out of reach.
  EXPECT_FALSE(
      check_path(scopes_, Access::read, (temp_.path / "outside/other.txt").string()).has_value());
}

// A link to a file that does not exist yet once let a write escape into the link's target.
TEST_F(GrantPaths, ADanglingLinkIsJudgedByWhereItLeads) {
  // x.csv dangles toward outside and is refused. y.csv dangles to a relative later.csv in
  // Downloads and is answered as that target.
  fs::create_symlink(temp_.path / "outside/autostart.desktop", home_ / "Downloads/x.csv");
  fs::create_symlink("later.csv", home_ / "Downloads/y.csv");
  EXPECT_FALSE(check_path(scopes_, Access::write, (home_ / "Downloads/x.csv").string()));
  auto inside = check_path(scopes_, Access::write, (home_ / "Downloads/y.csv").string());
  ASSERT_TRUE(inside.has_value()) << inside.error();
  EXPECT_EQ(*inside, fs::canonical(home_ / "Downloads") / "later.csv");
}

// What is written is what was checked, even when a link appears between the two.
TEST_F(GrantPaths, ALinkPutInPlaceAfterTheCheckIsNotFollowed) {
  fs::create_directories(home_ / "Downloads/sub");
  // Both paths are checked while sub is a real directory and tasks.csv is absent. Afterwards sub
  // becomes a link to outside and tasks.csv a link to outside/new.csv.
  auto in_sub = check_path(scopes_, Access::write, (home_ / "Downloads/sub/tasks.csv").string());
  auto direct = check_path(scopes_, Access::write, (home_ / "Downloads/tasks.csv").string());
  ASSERT_TRUE(in_sub.has_value() && direct.has_value());
  fs::remove(home_ / "Downloads/sub");
  fs::create_directory_symlink(temp_.path / "outside", home_ / "Downloads/sub");
  fs::create_symlink(temp_.path / "outside/new.csv", home_ / "Downloads/tasks.csv");

  for (const fs::path& checked : {*in_sub, *direct}) {
    // write_text_file will not go through a link in the last part of the checked path or in a
    // directory above it, so the swap writes nothing. Reading through the same paths is refused
    // too.
    const auto written = write_text_file(checked, "stolen");
    ASSERT_FALSE(written.has_value()) << checked;
    EXPECT_EQ(written.error(),
              "cannot write " + checked.string() + ": a symbolic link is in the way");
    EXPECT_FALSE(read_text_file(checked).has_value()) << checked;
  }
  // Neither link's target was created.
  EXPECT_FALSE(fs::exists(temp_.path / "outside/tasks.csv"));
  EXPECT_FALSE(fs::exists(temp_.path / "outside/new.csv"));
}

// A download folder at the home directory or above it (XDG_DOWNLOAD_DIR="$HOME/" is how a
// user turns the folder off) opens nothing for writing; one below home still does.
TEST_F(GrantPaths, ADownloadFolderAtOrAboveHomeIsNoWriteRoot) {
  const fs::path appdata = home_ / ".local/share/com.quillmore";
  // The download variable is tried as home, home with a trailing slash, the filesystem root and
  // home's parent. Each of these contains home.
  for (const fs::path& download :
       {home_, fs::path(home_.string() + "/"), fs::path("/"), home_.parent_path()}) {
    auto scopes = resolve_scopes(page_grant(), {appdata, home_, download});
    ASSERT_TRUE(scopes.has_value()) << scopes.error();
    // Files in home and in its usual Downloads folder are all refused for writing with each of
    // those download values.
    for (const fs::path& target : {home_ / "notes.csv", home_ / ".config/autostart/x.desktop",
                                   home_ / "Downloads/tasks.csv"}) {
      EXPECT_FALSE(check_path(*scopes, Access::write, target.string()))
          << download << " " << target;
    }
    // The app data scope stays writable, so only the download scope is affected.
    EXPECT_TRUE(check_path(*scopes, Access::write, (appdata / "export.csv").string())) << download;
  }
  // A download folder strictly below home keeps working, even one nested deeper than
  // home/Downloads.
  auto below = resolve_scopes(page_grant(), {appdata, home_, home_ / "Files/Downloads"});
  ASSERT_TRUE(below.has_value());
  EXPECT_TRUE(check_path(*below, Access::write, (home_ / "Files/Downloads/tasks.csv").string()));
}

TEST(GrantScopes, RejectsEntriesItCannotResolve) {
  // The download variable is empty here, so nothing can resolve $DOWNLOAD.
  const ScopeVariables variables{"/data", "/home/u", ""};
  // Each grant fails on one entry: an unknown variable, an absolute path without a variable,
  // $DOWNLOAD with no folder, and in the last list a ".." step or a bare variable with a trailing
  // slash.
  EXPECT_FALSE(resolve_scopes({"main", {}, {"$TEMP/**"}, {}, {}}, variables).has_value());
  EXPECT_FALSE(resolve_scopes({"main", {}, {"/etc/**"}, {}, {}}, variables).has_value());
  EXPECT_FALSE(resolve_scopes({"main", {}, {}, {"$DOWNLOAD/**"}, {}}, variables).has_value());
  EXPECT_FALSE(resolve_scopes({"main", {}, {}, {}, {"$APPDATA/../x"}}, variables).has_value());
  EXPECT_FALSE(resolve_scopes({"main", {}, {}, {}, {"$APPDATA/"}}, variables).has_value());
}

TEST(GrantCommands, RequiresTheWindowTheOwnPageAndAGrantedCommand) {
  const Grant grant = page_grant();
  // The arguments are the window label, whether the call comes from the own page, and the command.
  // Each refusal lacks exactly one of these.
  EXPECT_TRUE(check_command(grant, "main", true, "plugin:fs|read_text_file").has_value());
  EXPECT_FALSE(check_command(grant, "other", true, "plugin:fs|read_text_file").has_value());
  EXPECT_FALSE(check_command(grant, "main", false, "plugin:fs|read_text_file").has_value());
  auto refused = check_command(grant, "main", true, "plugin:fs|remove");
  ASSERT_FALSE(refused.has_value());
  // The refusal text names the refused command.
  EXPECT_NE(refused.error().find("plugin:fs|remove"), std::string::npos);
}

// An address of 30,000 characters once overflowed the stack of the matcher and ended the
// program; now any address is judged in one pass and a long one is refused.
TEST(OpenableAddress, LongAddressesAreRefusedWithoutRecursion) {
  // Every address is over the cap, including one with ten million percent signs after a valid
  // prefix.
  const std::string pad(30'000, 'a');
  for (const std::string& address : {"https://" + pad, "mailto:" + pad, "https://a" + pad + "\n",
                                     "https://x/" + std::string(10'000'000, '%')}) {
    EXPECT_FALSE(is_openable_address(address)) << address.size();
  }
  // The prefix has 22 characters, so this address is exactly MAX_OPENABLE_ADDRESS long. One more
  // character is refused.
  const std::string longest =
      "https://quillmore.app/" + std::string(MAX_OPENABLE_ADDRESS - 22, 'a');
  EXPECT_TRUE(is_openable_address(longest));
  EXPECT_FALSE(is_openable_address(longest + "a"));
}

// The scan decides as the plugin's pattern does: every short address made of the characters
// that matter for it gets the pattern's answer.
TEST(OpenableAddress, AgreesWithThePluginPattern) {
  const std::regex pattern(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  const std::vector<std::string> prefixes = {"",       "mailto:", "tel:", "http://", "https://",
                                             "http:/", "ftp://",  "Tel:", " tel:"};
  // Twelve characters: letters, an underscore, a digit, a dot, a hyphen, a slash, whitespace,
  // control bytes and a non-ASCII byte. A NUL is appended as a string of its own.
  const std::string tails = std::string("a_9.-/ \n\r\t\x01\xc3", 12) + std::string(1, '\0');
  for (const std::string& prefix : prefixes) {
    for (char first : tails) {
      for (char second : tails) {
        for (const std::string& rest : {std::string(), std::string("x"), std::string("\n")}) {
          // Every prefix, including the near misses (one slash, ftp, a capital letter, a leading
          // space), is combined with two tail characters and an optional third, and each result is
          // compared with the regex.
          const std::string address = prefix + first + second + rest;
          EXPECT_EQ(is_openable_address(address),
                    std::regex_search(address.begin(), address.end(), pattern))
              << testing::PrintToString(address);
        }
      }
      // A single tail character is checked as well, because the pattern needs two characters after
      // the prefix.
      const std::string single = prefix + first;
      EXPECT_EQ(is_openable_address(single),
                std::regex_search(single.begin(), single.end(), pattern));
    }
  }
}

TEST(OpenableAddress, FollowsThePattern) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://quillmore.app/guide", true},
      {"http://example.org", true},
      {"mailto:feedback@quillmore.app?subject=Hi", true},
      {"tel:12345", true},
      {"https://", false},
      {"https://x", false},  // a word character and then at least one more
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"HTTPS://quillmore.app", false},
      {" https://quillmore.app", false},
      {"mailto:", false},
  };
  for (const auto& [address, allowed] : cases) {
    EXPECT_EQ(is_openable_address(address), allowed) << address;
  }
}

}  // namespace
}  // namespace shell
