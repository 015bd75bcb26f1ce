#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace testing_support {

// A fresh directory under the system temp dir, removed with everything in it at scope end.
struct TempDir {
  std::filesystem::path path;

  TempDir() {
    std::random_device device;
    path = std::filesystem::temp_directory_path() /
           ("quillmore-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace testing_support
