// libFuzzer target: arbitrary command names and argument bytes through dispatch_command,
// against a real (temporary) database that lives for the whole run.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "db/bootstrap.h"
#include "db/db_state.h"
#include "dispatch/dispatch_command.h"

namespace {

constexpr std::array<std::string_view, 26> COMMAND_NAMES = {"load_all",
                                                            "create_area",
                                                            "update_area",
                                                            "delete_area",
                                                            "create_project",
                                                            "update_project",
                                                            "delete_project",
                                                            "create_heading",
                                                            "update_heading",
                                                            "delete_heading",
                                                            "create_task",
                                                            "update_task",
                                                            "delete_task",
                                                            "create_checklist_item",
                                                            "update_checklist_item",
                                                            "delete_checklist_item",
                                                            "create_tag",
                                                            "update_tag",
                                                            "delete_tag",
                                                            "replace_tags",
                                                            "create_timeblock",
                                                            "update_timeblock",
                                                            "delete_timeblock",
                                                            "import_records",
                                                            "get_system_locale",
                                                            "get_platform_info"};

// Names selected by the first byte: most inputs reach a real command, a few try any name.
constexpr unsigned NAME_SELECTOR_RANGE = 29;

std::filesystem::path database_dir;
db::DbState* database = nullptr;

void remove_database() {
  std::error_code ignored;
  std::filesystem::remove_all(database_dir, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  database_dir =
      std::filesystem::temp_directory_path() / ("quillmore-fuzz-" + std::to_string(::getpid()));
  auto conn = db::init_database_file(database_dir / "quillmore.db", db::report_nothing);
  if (!conn) {
    std::fprintf(stderr, "%s\n", conn.error().c_str());
    std::abort();
  }
  // Durability is not under test here; without it each write costs no disk flush.
  (void)db::execute_batch(*conn, "PRAGMA synchronous = OFF;");
  database = new db::DbState;
  database->conn = std::move(*conn);
  std::atexit(remove_database);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const unsigned selector = static_cast<unsigned char>(input.front()) % NAME_SELECTOR_RANGE;
  input.remove_prefix(1);

  std::string name;
  if (selector < COMMAND_NAMES.size()) {
    name = COMMAND_NAMES[selector];
  } else {
    // Any bytes up to the first line feed name the command.
    const std::size_t newline = input.find('\n');
    name = std::string(input.substr(0, newline));
    input = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  }

  // Bytes that are no JSON arrive as a bytes body, as the shell's channel allows.
  nlohmann::json args = nlohmann::json::parse(input, nullptr, /*allow_exceptions=*/false);
  if (args.is_discarded()) {
    args = nlohmann::json::binary(std::vector<std::uint8_t>(input.begin(), input.end()));
  }

  db::DbState* const state = database;
  const auto reply = dispatch::dispatch_command(name, args, state);
  if (reply) {
    // The reply of a successful command is JSON text by contract; anything else is a bug.
    if (reply->ok && nlohmann::json::parse(reply->body, nullptr, false).is_discarded()) {
      std::fprintf(stderr, "reply of %s is not JSON: %s\n", name.c_str(), reply->body.c_str());
      std::abort();
    }
    // No fault may escape the store, even one the locked call recovers from.
    if (database->faults != 0) {
      std::fprintf(stderr, "a fault escaped %s: %s\n", name.c_str(), reply->body.c_str());
      std::abort();
    }
  }
  return 0;
}
