// The file-system plugin's text files: UTF-8 or UTF-16 in, UTF-8 out.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

// Both take an absolute path with no symbolic link in it (as check_path answers) and refuse
// one that has any, so that a link put in place after the check is never followed.

// Why read_text_file refuses bytes that are no text it can read.
inline constexpr std::string_view NOT_TEXT_REASON = "it is not UTF-8 text";

// The whole file as UTF-8 text: UTF-8 with its byte-order mark dropped, or UTF-16 (either
// byte order) behind its mark. A file that cannot be read or is no regular file is the error
// "cannot read <path>: <reason>", with NOT_TEXT_REASON as the reason for any other bytes
// (another encoding, a binary file, text holding a NUL).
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
