#include "shell/core/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "text/utf8.h"

namespace shell {

std::expected<std::string, std::string> read_text_file(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return std::unexpected("cannot read " + path.string() + ": not a regular file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected("cannot read " + path.string() + ": " + std::strerror(errno));
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::unexpected("cannot read " + path.string());
  std::string text = std::move(buffer).str();
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  if (!text::is_valid_utf8(text))
    return std::unexpected(path.string() + " is not valid UTF-8 text");
  return text;
}

std::expected<void, std::string> write_text_file(const std::filesystem::path& path,
                                                 std::string_view contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return std::unexpected("cannot write " + path.string() + ": " + std::strerror(errno));
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!out.flush()) return std::unexpected("cannot write " + path.string());
  return {};
}

}  // namespace shell
