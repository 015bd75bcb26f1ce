// The file-system plugin's text files: UTF-8 in, UTF-8 out.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

// Both take an absolute path with no symbolic link in it (as check_path answers) and refuse
// one that has any, so that a link put in place after the check is never followed.

// The whole file as UTF-8 text with a leading byte-order mark dropped. A file that cannot
// be read, is no regular file or is not valid UTF-8 is an error naming the path.
std::expected<std::string, std::string> read_text_file(const std::filesystem::path& path);

// Creates or replaces the file with `contents`; an error naming the path otherwise.
std::expected<void, std::string> write_text_file(const std::filesystem::path& path,
                                                 std::string_view contents);

}  // namespace shell
