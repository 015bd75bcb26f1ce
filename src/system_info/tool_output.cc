/*
 * Decodes tool output into code points, replacing each bad sequence with U+FFFD, trims White_Space
 * at both ends by code point, and encodes the result back to UTF-8. decode_one and append_utf8 are
 * the two halves of that round trip.
 */
#include "system_info/tool_output.h"

#include <cstdint>
#include <vector>

namespace system_info {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The defaults cover every continuation byte; the lead byte narrows the second byte's range to
// reject overlong forms, surrogates and values above U+10FFFF.
bool is_continuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

// Decodes one character at `pos`, advancing past it. An invalid sequence consumes its
// longest valid prefix (at least one byte) and yields U+FFFD.
char32_t decode_one(std::string_view bytes, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(bytes[pos++]);
  if (lead < 0x80) return lead;

  int continuation_count = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  char32_t code = 0;
  // C0 and C1 are left out because every two-byte form they start encodes a value below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuation_count = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuation_count = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) second_low = 0xA0;   // overlong
    if (lead == 0xED) second_high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuation_count = 3;
    code = lead & 0x07;
    if (lead == 0xF0) second_low = 0x90;   // overlong
    if (lead == 0xF4) second_high = 0x8F;  // above U+10FFFF
  } else {
    // A stray continuation byte, C0, C1 or any of F5 to FF consumes only itself.
    return REPLACEMENT;
  }

  for (int i = 0; i < continuation_count; ++i) {
    if (pos >= bytes.size()) return REPLACEMENT;
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    const bool fits =
        i == 0 ? is_continuation(byte, second_low, second_high) : is_continuation(byte);
    // For the bytes E2 82 41: E2 and 82 fit, 41 does not, so the result is U+FFFD followed by 'A'.
    if (!fits) return REPLACEMENT;  // the offending byte starts the next character
    code = (code << 6) | (byte & 0x3F);
    ++pos;
  }
  return code;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Its input comes from decode_one, so it is at most U+10FFFF and never a surrogate, and these four
// branches cover every value.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string decode_tool_output(std::string_view bytes) {
  std::vector<char32_t> chars;
  // Each character consumes at least one byte, so bytes.size() bounds the number of characters.
  chars.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) chars.push_back(decode_one(bytes, pos));

  std::size_t begin = 0;
  std::size_t end = chars.size();
  while (begin < end && is_white_space(chars[begin])) ++begin;
  while (end > begin && is_white_space(chars[end - 1])) --end;

  std::string out;
  out.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) append_utf8(out, chars[i]);
  return out;
}

}  // namespace system_info
