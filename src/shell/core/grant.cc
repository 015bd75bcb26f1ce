#include "shell/core/grant.h"

#include <algorithm>
#include <regex>

namespace shell {
namespace fs = std::filesystem;

namespace {

std::expected<fs::path, std::string> resolve_entry(std::string_view entry,
                                                   const ScopeVariables& variables) {
  static constexpr std::string_view ALL_BELOW = "/**";
  if (!entry.starts_with('$') || !entry.ends_with(ALL_BELOW)) {
    return std::unexpected("unsupported scope entry: " + std::string(entry));
  }
  const std::string_view name = entry.substr(1, entry.size() - 1 - ALL_BELOW.size());
  const fs::path* root = name == "APPDATA"    ? &variables.appdata
                         : name == "HOME"     ? &variables.home
                         : name == "DOWNLOAD" ? &variables.download
                                              : nullptr;
  if (root == nullptr) return std::unexpected("unknown scope variable: " + std::string(name));
  if (root->empty() || !root->is_absolute()) {
    return std::unexpected("scope variable without a directory: " + std::string(name));
  }
  return *root;
}

fs::path canonical_form(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : canonical;
}

// Strictly below: the root itself is not a file of its scope.
bool is_below(const fs::path& path, const fs::path& root) {
  auto [root_end, path_at] = std::ranges::mismatch(root, path);
  if (root_end != root.end() || path_at == path.end()) return false;
  // A trailing separator of the root shows up as an empty last element.
  return !(path_at->empty() && std::next(path_at) == path.end());
}

// The user-dirs convention for a disabled folder points it at $HOME itself; a download
// folder there or above would open the whole home to the page, so it is no root at all.
bool covers_home(const fs::path& download, const fs::path& home) {
  if (home.empty()) return false;
  const fs::path folder = canonical_form(download);
  const fs::path own_home = canonical_form(home);
  return folder == own_home || is_below(own_home, folder) ||
         folder.lexically_relative(own_home) == ".";
}

std::expected<std::vector<fs::path>, std::string> resolve_entries(
    const std::vector<std::string>& entries, const ScopeVariables& variables) {
  std::vector<fs::path> roots;
  for (const std::string& entry : entries) {
    auto root = resolve_entry(entry, variables);
    if (!root) return std::unexpected(root.error());
    if (entry == "$DOWNLOAD/**" && covers_home(*root, variables.home)) continue;
    roots.push_back(std::move(*root));
  }
  return roots;
}

// `path` with a symbolic link in its last component followed, hop by hop, to where a write
// would land; a link that cannot be read is left as it is.
fs::path resolve_last_link(fs::path path) {
  constexpr int MAX_HOPS = 40;  // the system's own limit on a chain of links
  for (int hop = 0; hop < MAX_HOPS; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)) || error) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = canonical_form(target.is_absolute() ? target : path.parent_path() / target);
  }
  return path;
}

}  // namespace

std::expected<PathScopes, std::string> resolve_scopes(const Grant& grant,
                                                      const ScopeVariables& variables) {
  auto read = resolve_entries(grant.read_scope, variables);
  if (!read) return std::unexpected(read.error());
  auto write = resolve_entries(grant.write_scope, variables);
  if (!write) return std::unexpected(write.error());
  return PathScopes{std::move(*read), std::move(*write), {}};
}

std::expected<void, std::string> check_command(const Grant& grant, std::string_view window,
                                               bool page_is_ours, std::string_view command) {
  if (window != grant.window) {
    return std::unexpected(std::string(command) + " is not allowed for window " +
                           std::string(window));
  }
  if (!page_is_ours) {
    return std::unexpected(std::string(command) + " is not allowed from a page of another origin");
  }
  if (std::ranges::find(grant.commands, command) == grant.commands.end()) {
    return std::unexpected(std::string(command) + " is not allowed by the access grant");
  }
  return {};
}

std::expected<fs::path, std::string> check_path(const PathScopes& scopes, Access access,
                                                std::string_view path) {
  const fs::path given(path);
  if (path.empty() || !given.is_absolute() || path.find('\0') != std::string_view::npos) {
    return std::unexpected("path must be absolute: " + std::string(path));
  }
  // weakly_canonical stops at the first part that does not exist, and a dangling link is
  // such a part: without this, a link to a file not yet made outside the scope passes.
  const fs::path canonical = resolve_last_link(canonical_form(given));
  if (std::ranges::find(scopes.picked, canonical) != scopes.picked.end()) return canonical;
  const auto& roots = access == Access::read ? scopes.read_roots : scopes.write_roots;
  for (const fs::path& root : roots) {
    if (is_below(canonical, canonical_form(root))) return canonical;
  }
  return std::unexpected(std::string(access == Access::read ? "reading" : "writing") +
                         " is not allowed outside the granted scope: " + std::string(path));
}

void add_picked_path(PathScopes& scopes, const fs::path& path) {
  fs::path canonical = canonical_form(path);
  if (std::ranges::find(scopes.picked, canonical) == scopes.picked.end()) {
    scopes.picked.push_back(std::move(canonical));
  }
}

bool is_openable_address(std::string_view address) {
  static const std::regex PATTERN(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  return std::regex_search(address.begin(), address.end(), PATTERN);
}

}  // namespace shell
