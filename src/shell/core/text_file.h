// The file-system plugin's text files: UTF-8 in, UTF-8 out.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

// The whole file as UTF-8 text with a leading byte-order mark dropped. A file that cannot
// be read or is not valid UTF-8 is an error naming the path.
std::expected<std::string, std::string> read_text_file(const std::filesystem::path& path);

// Creates or replaces the file with `contents`.
std::expected<void, std::string> write_text_file(const std::filesystem::path& path,
                                                 std::string_view contents);

}  // namespace shell
