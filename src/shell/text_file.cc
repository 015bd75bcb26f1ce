/*
 * Reads and writes whole files as text and checks that bytes form valid UTF-8. Reading refuses
 * anything that is not a regular file, reads it in binary, drops a leading UTF-8 byte-order mark
 * and then refuses the text unless it is valid UTF-8. Writing truncates or creates the file and
 * writes the bytes unchanged, without a UTF-8 check. Each failure comes back as a message that
 * names the path.
 */
#include "shell/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace shell {

// Walks one sequence at a time, using the lead byte to pick its length, its payload bits and the
// smallest code point that length may carry. For example, E2 82 AC is a three-byte lead with code
// 0x2; the next two bytes give (0x2<<6)|0x02 = 0x82, then (0x82<<6)|0x2C = 0x20AC, which is at
// least 0x800, so it passes.
bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
      // A stray continuation byte (10xxxxxx) or a lead of five bytes or more lands here.
      return false;
    }
    // A sequence cut off by the end of the text is invalid.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // This rejects overlong forms (C0 80 gives code 0, below 0x80), values past the last code
    // point, and UTF-16 surrogate halves.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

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
  // The mark is stripped before validation, so it never reaches the page as text.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  if (!is_valid_utf8(text)) return std::unexpected(path.string() + " is not valid UTF-8 text");
  return text;
}

std::expected<void, std::string> write_text_file(const std::filesystem::path& path,
                                                 std::string_view contents) {
  // Truncation replaces an existing file; a missing file is created, but only if its folder
  // already exists.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return std::unexpected("cannot write " + path.string() + ": " + std::strerror(errno));
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  // Write errors may only show up on flush, so its result decides success.
  if (!out.flush()) return std::unexpected("cannot write " + path.string());
  return {};
}

}  // namespace shell
