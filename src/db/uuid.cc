/*
 * Makes random version-4 UUID text from a per-thread 64-bit Mersenne Twister seeded with eight
 * random_device values.
 */
#include "db/uuid.h"

#include <array>
#include <cstdint>
#include <random>

namespace db {

std::string new_uuid() {
  // One generator per thread, seeded from the OS; ids need uniqueness, not secrecy.
  thread_local std::mt19937_64 engine = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(),
                       device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    std::uint64_t word = engine();
    // Each word fills eight bytes, lowest byte first.
    for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  // Sets the version nibble to 4 and, in byte 8, the top variant bits to 10, as the UUID layout
  // requires.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 groups; each byte prints as two
    // digits, so 0x4a prints as 4a.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(hex[bytes[i] >> 4]);
    out.push_back(hex[bytes[i] & 0x0F]);
  }
  return out;
}

}  // namespace db
