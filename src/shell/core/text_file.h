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

// Creates or replaces the file with `contents`, whole or not at all: the text goes to a
// fresh file beside it, is flushed to the disk and then renamed over the target, which
// keeps its permissions. An error naming the path when anything fails (a full disk, a
// file-size limit, a folder that cannot be written), and then the target is as it was and
// no temporary file is left. A target that is a pipe, a device or a folder is refused
// without being opened.
std::expected<void, std::string> write_text_file(const std::filesystem::path& path,
                                                 std::string_view contents);

// As write_text_file for a file of the program's own (the window state): links in the
// folders of `path` are followed, the file itself and its temporary one never are.
std::expected<void, std::string> replace_own_file(const std::filesystem::path& path,
                                                  std::string_view contents);

}  // namespace shell
