#include "shell/core/grant.h"

#include <algorithm>
#include <deque>

namespace shell {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view ALL_BELOW = "/**";

std::expected<fs::path, std::string> resolve_variable(std::string_view name,
                                                      const ScopeVariables& variables) {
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

std::expected<fs::path, std::string> resolve_entry(std::string_view entry,
                                                   const ScopeVariables& variables) {
  if (!entry.starts_with('$') || !entry.ends_with(ALL_BELOW)) {
    return std::unexpected("unsupported scope entry: " + std::string(entry));
  }
  return resolve_variable(entry.substr(1, entry.size() - 1 - ALL_BELOW.size()), variables);
}

// "$VAR/NAME": one file directly in the variable's directory.
std::expected<fs::path, std::string> resolve_file_entry(std::string_view entry,
                                                        const ScopeVariables& variables) {
  const std::size_t slash = entry.find('/');
  const std::string_view name = slash == std::string_view::npos ? "" : entry.substr(slash + 1);
  if (!entry.starts_with('$') || name.empty() || name == "." || name == ".." ||
      name.find('/') != std::string_view::npos) {
    return std::unexpected("unsupported file entry: " + std::string(entry));
  }
  auto folder = resolve_variable(entry.substr(1, slash - 1), variables);
  if (!folder) return std::unexpected(folder.error());
  return *folder / name;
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

// The absolute `path` resolved one part at a time as the system would walk it, each link
// replaced by where it leads (also a dangling one, which a write would create), so the
// answer has no link in any part. Past a part that does not exist nothing can be a link;
// ".." there would climb out of a folder the system never enters, so it is refused.
std::expected<fs::path, std::string> resolve_links(const fs::path& path) {
  constexpr int MAX_HOPS = 40;  // the system's own limit on a chain of links
  const fs::path parts = path.relative_path();
  std::deque<fs::path> left(parts.begin(), parts.end());
  fs::path resolved = "/";
  bool missing = false;
  int hops = 0;
  while (!left.empty()) {
    const fs::path part = std::move(left.front());
    left.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (missing) return std::unexpected("a folder in the path does not exist");
      resolved = resolved.parent_path();
      continue;
    }
    fs::path next = resolved / part;
    std::error_code error;
    const fs::file_status status = missing ? fs::file_status{} : fs::symlink_status(next, error);
    if (!missing && fs::is_symlink(status)) {
      if (++hops > MAX_HOPS) return std::unexpected("too many symbolic links");
      const fs::path target = fs::read_symlink(next, error);
      if (error) return std::unexpected(error.message());
      if (target.is_absolute()) resolved = "/";
      const fs::path relative = target.relative_path();
      left.insert(left.begin(), relative.begin(), relative.end());
      continue;
    }
    if (!missing && !fs::exists(status)) missing = true;
    resolved = std::move(next);
  }
  return resolved;
}

}  // namespace

std::expected<PathScopes, std::string> resolve_scopes(const Grant& grant,
                                                      const ScopeVariables& variables) {
  auto read = resolve_entries(grant.read_scope, variables);
  if (!read) return std::unexpected(read.error());
  auto write = resolve_entries(grant.write_scope, variables);
  if (!write) return std::unexpected(write.error());
  std::vector<fs::path> denied;
  for (const std::string& entry : grant.write_denied) {
    auto file = resolve_file_entry(entry, variables);
    if (!file) return std::unexpected(file.error());
    auto resolved = resolve_links(*file);
    denied.push_back(resolved ? std::move(*resolved) : canonical_form(*file));
  }
  return PathScopes{std::move(*read), std::move(*write), {}, std::move(denied)};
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
  const std::string refused = std::string(access == Access::read ? "reading" : "writing") +
                              " is not allowed outside the granted scope: " + std::string(path);
  auto resolved = resolve_links(given);
  if (!resolved) return std::unexpected(refused + " (" + resolved.error() + ")");
  const fs::path& canonical = *resolved;
  if (access == Access::write &&
      std::ranges::find(scopes.write_denied, canonical) != scopes.write_denied.end()) {
    return std::unexpected(refused);
  }
  if (std::ranges::find(scopes.picked, canonical) != scopes.picked.end()) return canonical;
  const auto& roots = access == Access::read ? scopes.read_roots : scopes.write_roots;
  for (const fs::path& root : roots) {
    if (is_below(canonical, canonical_form(root))) return canonical;
  }
  return std::unexpected(refused);
}

void add_picked_path(PathScopes& scopes, const fs::path& path) {
  auto resolved = path.is_absolute() ? resolve_links(path) : std::unexpected(std::string());
  fs::path canonical = resolved ? std::move(*resolved) : canonical_form(path);
  if (std::ranges::find(scopes.picked, canonical) == scopes.picked.end()) {
    scopes.picked.push_back(std::move(canonical));
  }
}

bool is_openable_address(std::string_view address) {
  // The plugin's pattern "^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+" matched by hand: a
  // backtracking matcher recurses once per character and a long address overflows the stack.
  if (address.size() > MAX_OPENABLE_ADDRESS) return false;
  static constexpr std::string_view PREFIXES[] = {"mailto:", "tel:", "http://", "https://"};
  const auto is_word = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  for (std::string_view prefix : PREFIXES) {
    if (!address.starts_with(prefix)) continue;
    const std::size_t at = prefix.size();
    if (address.size() > at + 1 && is_word(address[at]) && address[at + 1] != '\n' &&
        address[at + 1] != '\r') {
      return true;
    }
  }
  return false;
}

}  // namespace shell
