// The access grant: which shell commands the page may call, and on which files.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The build-time grant of one window. Scope entries have the form "$VAR/**" (every file
// below the directory that VAR names); VAR is one of APPDATA, HOME, DOWNLOAD.
struct Grant {
  std::string window;
  std::vector<std::string> commands;
  std::vector<std::string> read_scope;
  std::vector<std::string> write_scope;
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
  std::vector<std::filesystem::path> picked;  // canonical; readable and writable
};

enum class Access { read, write };

// The scopes of `grant` with its variables replaced, or an error naming an entry that is
// not of the form "$VAR/**" or names an unknown or empty variable. A download directory
// that is the home directory or lies above it gives no root.
std::expected<PathScopes, std::string> resolve_scopes(const Grant& grant,
                                                      const ScopeVariables& variables);

// Succeeds when `window` is the grant's window, the page is the program's own, and
// `command` is granted; otherwise the error says which condition failed.
std::expected<void, std::string> check_command(const Grant& grant, std::string_view window,
                                               bool page_is_ours, std::string_view command);

// The canonical form of `path` (symbolic links and ".." resolved, a dangling link in the
// last part followed to its target) when it lies below one of the roots for `access` or is
// a picked file; an error for a relative, empty or out-of-scope path. Callers use the
// returned path, not the one they were given, through read_text_file and write_text_file,
// which refuse a link anywhere in it: the file used is the file checked.
std::expected<std::filesystem::path, std::string> check_path(const PathScopes& scopes,
                                                             Access access, std::string_view path);

// Lets the file at `path` be read and written for the rest of the run.
void add_picked_path(PathScopes& scopes, const std::filesystem::path& path);

// True when the system handler may be given `address`: a mailto:, tel:, http:// or
// https:// address with at least one word character after the prefix and more after it.
bool is_openable_address(std::string_view address);

}  // namespace shell
