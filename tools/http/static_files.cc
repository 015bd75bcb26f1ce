/*
 * Finds the file a URL path names below a folder and serves it through an httplib GET handler.
 * find_static_file removes leading slashes, turns a folder path into its index.html, resolves the
 * result with fs::canonical (so ".." and symbolic links are followed), and accepts only regular
 * files that end up strictly below `root`. serve_static_files resolves the folder once and
 * captures that canonical root, which is_inside needs because it compares path components.
 */
#include "tools/http/static_files.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "shell/core/content_type.h"
#include "tools/http/api_request.h"
#include "tools/http/plain_body.h"

namespace http_twin {
namespace fs = std::filesystem;

namespace {

// Compares components, not characters: root /srv/www holds /srv/www/a.css, but not /srv/wwwx/a and
// not /srv/www itself, since path must have a component left over.
bool is_inside(const fs::path& path, const fs::path& root) {
  auto [root_end, path_at] = std::ranges::mismatch(root, path);
  return root_end == root.end() && path_at != path.end();
}

}  // namespace

std::expected<StaticFile, int> find_static_file(const fs::path& root, std::string_view url_path) {
  if (url_path.find('\0') != std::string_view::npos) return std::unexpected(400);
  std::string relative(url_path);
  // For "///" find_first_not_of gives npos and erase(0, npos) empties the string, so the request
  // gets index.html.
  relative.erase(0, relative.find_first_not_of('/'));
  if (relative.empty() || relative.ends_with('/')) relative += "index.html";
  std::error_code error;
  // A missing file makes canonical fail and ends as 404.
  const fs::path resolved = fs::canonical(root / relative, error);
  if (error || !is_inside(resolved, root) || !fs::is_regular_file(resolved, error)) {
    return std::unexpected(404);
  }
  return StaticFile{resolved, std::string(shell::content_type_for(resolved.filename().string()))};
}

bool serve_static_files(httplib::Server& server, const fs::path& folder) {
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error || !fs::is_directory(root, error)) return false;
  server.Get("/.*", [root](const httplib::Request& request, httplib::Response& response) {
    const auto file = find_static_file(root, request.path);
    if (!file) {
      response.status = file.error();
      // Only the 400 answer carries a body; 404 is answered with its status alone.
      if (file.error() == 400) {
        response.set_content(error_body("request path contains a NUL byte"), "application/json");
      }
      return;
    }
    std::ifstream in(file->path, std::ios::binary);
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reading to the end sets failbit together with eofbit, so only a failure before the end gives
    // 500.
    if (!in && !in.eof()) {
      response.status = 500;
      return;
    }
    // Sent as it is: the library would compress each file anew on every request.
    send_uncompressed(response, std::move(content), file->content_type);
  });
  return true;
}

}  // namespace http_twin
