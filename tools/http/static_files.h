// The built page, served by quillmore-http from a folder. Only the folder's own regular
// files are served: the path is resolved, symbolic links included, before it is checked.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace http_twin {

struct StaticFile {
  std::filesystem::path path;  // canonical
  std::string content_type;
};

// The file that `url_path` (decoded, starting with "/") names below the canonical folder
// `root`; a path ending in "/" names the index.html there. The error is the status to
// answer: 400 for a path with a NUL byte, 404 for anything that resolves outside `root`,
// to no file, or to something other than a regular file.
std::expected<StaticFile, int> find_static_file(const std::filesystem::path& root,
                                                std::string_view url_path);

// Serves GET and HEAD requests below "/" from `folder` with find_static_file; false (and
// nothing registered) when `folder` is not a directory. A path with a NUL byte is answered
// 400 {"error": "request path contains a NUL byte"}. Files are sent uncompressed.
bool serve_static_files(httplib::Server& server, const std::filesystem::path& folder);

}  // namespace http_twin
