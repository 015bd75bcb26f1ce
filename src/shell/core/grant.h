// The access grant: which shell commands the page may call, and on which files.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The build-time grant of one window. Scope entries have the form "$VAR/**" (every file
// below the directory that VAR names); VAR is one of APPDATA, HOME, DOWNLOAD. Entries of
// `write_denied` have the form "$VAR/NAME" and name single files that are never written,
// whatever else allows them (the live database and its companions).
struct Grant {
  std::string window;
  std::vector<std::string> commands;
  std::vector<std::string> read_scope;
  std::vector<std::string> write_scope;
  std::vector<std::string> write_denied;
};

// The directories that the scope variables stand for on this machine.
struct ScopeVariables {
  std::filesystem::path appdata;
  std::filesystem::path home;
  std::filesystem::path download;
};

// The grant's file scopes resolved for one run, widened by the files the user picks.
struct PathScopes {
  std::vector<std::filesystem::path> read_roots;
  std::vector<std::filesystem::path> write_roots;
  std::vector<std::filesystem::path> picked;        // canonical; readable and writable
  std::vector<std::filesystem::path> write_denied;  // canonical; never writable
};

enum class Access { read, write };

// The scopes of `grant` with its variables replaced, or an error naming an entry that is
// not of the form "$VAR/**" (or "$VAR/NAME" for a denied file) or names an unknown or empty
// variable. A download directory
// that is the home directory or lies above it gives no root.
std::expected<PathScopes, std::string> resolve_scopes(const Grant& grant,
                                                      const ScopeVariables& variables);

// Succeeds when `window` is the grant's window, the page is the program's own, and
// `command` is granted; otherwise the error says which condition failed.
std::expected<void, std::string> check_command(const Grant& grant, std::string_view window,
                                               bool page_is_ours, std::string_view command);

// The canonical form of `path` (every symbolic link and ".." resolved, dangling links
// followed to where they lead, so no part of it is a link) when it lies below one of the
// roots for `access` or is a picked file, and for writing is no denied file; an error for a
// relative, empty or out-of-scope path, for ".." after a part that does not exist, and for
// a chain of links too long to follow. Callers use the returned path, not the one they were
// given, through read_text_file and write_text_file, which refuse a link anywhere in it:
// the file used is the file checked.
std::expected<std::filesystem::path, std::string> check_path(const PathScopes& scopes,
                                                             Access access, std::string_view path);

// Lets the file at `path` be read and written for the rest of the run.
void add_picked_path(PathScopes& scopes, const std::filesystem::path& path);

// The longest address handed to the system handler; far beyond any link the page makes.
inline constexpr std::size_t MAX_OPENABLE_ADDRESS = 8192;

// True when the system handler may be given `address`: at most MAX_OPENABLE_ADDRESS bytes,
// a mailto:, tel:, http:// or https:// address with a word character (ASCII letter, digit
// or underscore) right after the prefix and then at least one more character that is not a
// line break. Runs in time linear in the address, whatever its length.
bool is_openable_address(std::string_view address);

}  // namespace shell
