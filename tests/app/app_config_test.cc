#include "app/app_config.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/app_icon.h"
#include "shell/core/brotli_codec.h"
#include "shell/core/grant.h"
#include "shell/gtk/plugins/plugin_names.h"
#include "support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string sha256_base64(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  unsigned char encoded[64] = {};
  EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
  return reinterpret_cast<char*>(encoded);
}

// ASSET_TABLE here is the window tests' fixture page, packed by the same build step as
// the real page.
TEST(AssetTable, EveryFileComesBackByteForByteWithItsDigest) {
  std::vector<std::string> on_disk;
  for (const auto& entry : fs::recursive_directory_iterator(FIXTURE_DIR)) {
    if (entry.is_regular_file()) {
      on_disk.push_back("/" + fs::relative(entry.path(), FIXTURE_DIR).generic_string());
    }
  }
  std::ranges::sort(on_disk);
  std::vector<std::string> packed;
  for (const shell::Asset& asset : ASSET_TABLE) {
    packed.emplace_back(asset.path);
    const std::string original = read_file(fs::path(FIXTURE_DIR) / asset.path.substr(1));
    auto bytes = shell::brotli_decompress(asset.brotli);
    ASSERT_TRUE(bytes.has_value()) << asset.path << ": " << bytes.error();
    EXPECT_EQ(*bytes, original) << asset.path;
    EXPECT_LT(asset.brotli.size(), original.size() + 8) << asset.path;
    EXPECT_EQ(asset.sha256, sha256_base64(original)) << asset.path;
  }
  EXPECT_EQ(packed, on_disk);
}

TEST(AppConfig, PolicyListsTheFiveDirectivesWithEveryScriptHash) {
  const shell::AppConfig config = generated_application_context(ASSET_TABLE);
  const std::string early = sha256_base64(read_file(fs::path(FIXTURE_DIR) / "early.js"));
  const std::string fixture = sha256_base64(read_file(fs::path(FIXTURE_DIR) / "fixture.js"));
  EXPECT_EQ(config.content_security_policy,
            "default-src 'self'; script-src 'self' 'sha256-" + early + "' 'sha256-" + fixture +
                "'; style-src 'self' 'unsafe-inline'; img-src 'self' asset: "
                "https://asset.localhost; connect-src ipc: http://ipc.localhost");
  for (const std::string& hash : script_hashes(ASSET_TABLE)) EXPECT_EQ(hash.size(), 51u);
}

TEST(AppConfig, DescribesTheOneWindowAndItsGrant) {
  const shell::AppConfig config = generated_application_context(ASSET_TABLE);
  EXPECT_EQ(config.identifier, "com.quillmore");
  EXPECT_EQ(config.window.label, "main");
  EXPECT_EQ(config.window.url, "index.html");
  EXPECT_EQ(config.window.title, "Quillmore");
  EXPECT_EQ(config.window.width, 1280.0);
  EXPECT_EQ(config.window.height, 800.0);
  EXPECT_EQ(config.window.min_width, 900.0);
  EXPECT_EQ(config.window.min_height, 600.0);
  EXPECT_FALSE(config.window.drag_drop_enabled);
  EXPECT_EQ(config.icon_rgba.size(), 4096u);
  EXPECT_EQ(config.grant.window, "main");
  EXPECT_EQ(config.grant.read_scope, (std::vector<std::string>{"$APPDATA/**", "$HOME/**"}));
  EXPECT_EQ(config.grant.write_scope, (std::vector<std::string>{"$APPDATA/**", "$DOWNLOAD/**"}));
  EXPECT_EQ(config.grant.commands.size(), 10u);
  EXPECT_TRUE(config.dev_server_origin.empty());
}

// The page once wrote over the live database: the next command read "database disk image is
// malformed" and the next start was refused. The database, its companions and the lock are
// no files of the page's, also when the page names them through a link or "..".
TEST(AppConfig, ThePageMayNotWriteTheDatabaseOrItsCompanions) {
  testing_support::TempDir temp;
  const fs::path appdata = temp.path / "home/.local/share/com.quillmore";
  fs::create_directories(appdata);
  fs::create_directories(temp.path / "home/Downloads");
  fs::create_directory_symlink(appdata, temp.path / "home/Downloads/data");
  auto scopes = shell::resolve_scopes(app_grant(),
                                      {appdata, temp.path / "home", temp.path / "home/Downloads"});
  ASSERT_TRUE(scopes.has_value()) << scopes.error();
  for (const char* name : {"quillmore.db", "quillmore.db-wal", "quillmore.db-shm",
                           "quillmore.db-journal", "quillmore.lock"}) {
    for (const fs::path& named :
         {appdata / name, appdata / "sub/.." / name, temp.path / "home/Downloads/data" / name}) {
      auto refused = shell::check_path(*scopes, shell::Access::write, named.string());
      ASSERT_FALSE(refused.has_value()) << named;
      EXPECT_TRUE(refused.error().starts_with("writing is not allowed outside the granted scope"))
          << refused.error();
    }
    // Picking it in a save dialog does not make it the page's either.
    shell::add_picked_path(*scopes, appdata / name);
    EXPECT_FALSE(shell::check_path(*scopes, shell::Access::write, (appdata / name).string()));
  }
  EXPECT_TRUE(shell::check_path(*scopes, shell::Access::write, (appdata / "export.csv").string()));
  EXPECT_TRUE(
      shell::check_path(*scopes, shell::Access::write, (appdata / "quillmore.db.csv").string()));
}

// A command granted but not served would fail at run time; one served but not granted
// could never be called. Each side is checked against the other through the grant's own
// check.
TEST(AppConfig, TheGrantAllowsExactlyThePluginCommandsTheShellServes) {
  const shell::Grant grant = app_grant();
  const std::vector<std::string_view> served = shell::plugin_command_names();
  for (const std::string_view command : served) {
    EXPECT_TRUE(shell::check_command(grant, MAIN_WINDOW, true, command).has_value()) << command;
  }
  for (const std::string& command : grant.commands) {
    EXPECT_NE(std::ranges::find(served, command), served.end()) << command;
  }
  EXPECT_EQ(std::set<std::string_view>(served.begin(), served.end()).size(), served.size());
}

}  // namespace
}  // namespace app
