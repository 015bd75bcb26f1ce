#include "shell/core/text_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "text/utf8.h"

namespace shell {
namespace {

// Closes the descriptor at scope end.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

// Opens the absolute folder `path` one part at a time, refusing a symbolic link anywhere in
// it. The path was checked in its canonical form, which has none: a link found here was put
// in place after the check, and following it would reach a file that was never checked.
int open_folder_without_links(const std::filesystem::path& path) {
  Descriptor dir(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return -1;
  for (const std::filesystem::path& part : path.relative_path()) {
    if (part.empty()) continue;
    const int next =
        ::openat(dir.fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      // A link opened as a directory without following it fails as "not a directory".
      struct stat info {};
      if (::fstatat(dir.fd, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(info.st_mode)) {
        errno = ELOOP;
      }
      return -1;
    }
    ::close(std::exchange(dir.fd, next));
  }
  return dir.release();
}

int open_folder(const std::filesystem::path& path, bool links_allowed) {
  if (links_allowed) return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return open_folder_without_links(path);
}

std::string reason() {
  return errno == ELOOP ? "a symbolic link is in the way" : std::strerror(errno);
}

bool has_file_name(const std::filesystem::path& path) {
  return path.is_absolute() && path.has_filename() && path.filename() != "." &&
         path.filename() != "..";
}

// A name for the temporary file beside `name` that no other file has had.
std::string temporary_name(const std::string& name) {
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    const auto fallback = static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::clock());
    std::memcpy(random, &fallback, sizeof fallback);
  }
  char suffix[13];
  for (std::size_t i = 0; i < sizeof random; ++i) {
    std::snprintf(suffix + 2 * i, 3, "%02x", random[i]);
  }
  return "." + name + "." + suffix + ".tmp";
}

bool write_all(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The mode to give the new file: the old file's, or nothing when there is none yet. An error
// for a target that is not a regular file; a pipe is never opened, so nothing waits on it.
std::expected<std::optional<mode_t>, std::string> existing_mode(int dir, const std::string& name) {
  struct stat info {};
  if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return std::unexpected(reason());
  }
  if (S_ISLNK(info.st_mode)) return std::unexpected("a symbolic link is in the way");
  if (!S_ISREG(info.st_mode)) return std::unexpected("not a regular file");
  // A rename would replace a file its owner made read-only; writing it in place would not.
  if (::faccessat(dir, name.c_str(), W_OK, AT_EACCESS) != 0) return std::unexpected(reason());
  return info.st_mode & 07777;
}

std::expected<void, std::string> replace_file(const std::filesystem::path& path,
                                              std::string_view contents, bool links_allowed) {
  const auto failed = [&path](const std::string& why) {
    return std::unexpected("cannot write " + path.string() + ": " + why);
  };
  if (!has_file_name(path)) return failed(std::strerror(EINVAL));
  Descriptor dir(open_folder(path.parent_path(), links_allowed));
  if (dir.fd < 0) return failed(reason());
  const std::string name = path.filename().string();
  auto mode = existing_mode(dir.fd, name);
  if (!mode) return failed(mode.error());

  std::string temporary;
  Descriptor file(-1);
  for (int attempt = 0; attempt < 8 && file.fd < 0; ++attempt) {
    temporary = temporary_name(name);
    file.fd = ::openat(dir.fd, temporary.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file.fd < 0 && errno != EEXIST) return failed(reason());
  }
  if (file.fd < 0) return failed(reason());
  // A write cut short by a full disk or a size limit must not reach the target.
  const bool written = write_all(file.fd, contents) && (!*mode || ::fchmod(file.fd, **mode) == 0) &&
                       ::fsync(file.fd) == 0;
  const std::string why = written ? std::string() : reason();
  if (::close(file.release()) != 0 && written) {
    const std::string closing = reason();
    ::unlinkat(dir.fd, temporary.c_str(), 0);
    return failed(closing);
  }
  if (!written) {
    ::unlinkat(dir.fd, temporary.c_str(), 0);
    return failed(why);
  }
  if (::renameat(dir.fd, temporary.c_str(), dir.fd, name.c_str()) != 0) {
    const std::string renaming = reason();
    ::unlinkat(dir.fd, temporary.c_str(), 0);
    return failed(renaming);
  }
  // The rename itself reaches the disk with the folder's own entry.
  (void)::fsync(dir.fd);
  return {};
}

// UTF-16 code units, high byte first or low byte first, as UTF-8; nothing for an odd number of
// bytes or a surrogate without its other half.
std::optional<std::string> utf8_of_utf16(std::string_view bytes, bool little_endian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unit_at = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return little_endian ? char32_t(first | second << 8) : char32_t(first << 8 | second);
  };
  std::string text;
  text.reserve(bytes.size() / 2 * 3);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t code = unit_at(i);
    if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 2 >= bytes.size()) return std::nullopt;
      const char32_t low = unit_at(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | code >> 6);
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | code >> 12);
      text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | code >> 18);
      text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

// The text a file's bytes hold, as UTF-8: UTF-8 with or without its byte-order mark, or UTF-16
// behind its mark (what spreadsheet programs save as "Unicode text"). Nothing for any other
// bytes, among them text with a NUL, which is how UTF-16 without its mark reads as UTF-8.
std::optional<std::string> decoded_text(std::string bytes) {
  std::optional<std::string> text;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    text = utf8_of_utf16(std::string_view(bytes).substr(2), bytes[0] == '\xFF');
  } else {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    if (text::is_valid_utf8(bytes)) text = std::move(bytes);
  }
  if (text && text->find('\0') != std::string::npos) return std::nullopt;
  return text;
}

}  // namespace

std::expected<std::string, std::string> read_text_file(const std::filesystem::path& path) {
  const auto failed = [&path](const std::string& why) {
    return std::unexpected("cannot read " + path.string() + ": " + why);
  };
  if (!has_file_name(path)) return failed(std::strerror(EINVAL));
  Descriptor dir(open_folder_without_links(path.parent_path()));
  if (dir.fd < 0) return failed(reason());
  Descriptor file(
      ::openat(dir.fd, path.filename().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (file.fd < 0) return failed(reason());
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return failed("not a regular file");
  }
  std::string text;
  // Room for the whole file at once: growing as it is read would copy it over and over.
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return failed(std::strerror(errno));
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  auto decoded = decoded_text(std::move(text));
  if (!decoded) return failed(std::string(NOT_TEXT_REASON));
  return std::move(*decoded);
}

std::expected<void, std::string> write_text_file(const std::filesystem::path& path,
                                                 std::string_view contents) {
  return replace_file(path, contents, /*links_allowed=*/false);
}

std::expected<void, std::string> replace_own_file(const std::filesystem::path& path,
                                                  std::string_view contents) {
  return replace_file(path, contents, /*links_allowed=*/true);
}

}  // namespace shell
