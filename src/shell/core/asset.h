// One page file compiled into the program.
#pragma once

#include <string_view>

namespace shell {

struct Asset {
  std::string_view path;    // request path, e.g. "/index.html"
  std::string_view brotli;  // the file's bytes as one Brotli stream
  std::string_view sha256;  // standard Base64 of the SHA-256 of the decompressed bytes
};

}  // namespace shell
