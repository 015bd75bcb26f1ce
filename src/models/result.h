#pragma once

#include <expected>
#include <string>

namespace models {

// Every store operation yields its value or the error message text.
template <typename T>
using Result = std::expected<T, std::string>;

}  // namespace models
