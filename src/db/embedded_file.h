#pragma once

#include <array>
#include <string_view>

namespace db {

// One file compiled into the program: its name and its bytes.
struct EmbeddedFile {
  std::string_view name;
  std::string_view text;
};

}  // namespace db
