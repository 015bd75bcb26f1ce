// Decompressing the page files that the build packed with Brotli.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace shell {

// The decompressed bytes of one complete Brotli stream, or why it could not be read
// (a truncated or damaged stream is an error, never a partial result).
std::expected<std::string, std::string> brotli_decompress(std::string_view compressed);

}  // namespace shell
