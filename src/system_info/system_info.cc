/*
 * Builds the two system-information strings from the environment, the os-release file and the
 * output of uname. Each piece passes through decode_tool_output, so each one is valid UTF-8 and
 * trimmed of surrounding white space.
 */
#include "system_info/system_info.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "system_info/child_process.h"
#include "system_info/locale_tag.h"
#include "system_info/os_release.h"
#include "system_info/tool_output.h"

namespace system_info {
namespace {

std::string_view environment(const char* name) {
  // An unset variable and a set but empty one both give an empty view, which posix_locale_setting
  // treats as unset.
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// The first readable os-release file; the second is where a system without the first
// keeps it.
std::string read_os_release() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream file(path, std::ios::binary);
    if (!file) continue;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // When neither file is readable this gives "", so platform_line falls back to NAME "Linux" and
  // an empty version.
  return "";
}

}  // namespace

std::string get_system_locale() {
  const std::string setting =
      posix_locale_setting(environment("LC_ALL"), environment("LC_MESSAGES"), environment("LANG"));
  return locale_tag(decode_tool_output(setting));
}

std::string platform_line(std::string_view os_release_text, std::string_view machine) {
  const std::string name =
      decode_tool_output(os_release_value(os_release_text, "NAME").value_or("Linux"));
  const std::string version =
      decode_tool_output(os_release_value(os_release_text, "VERSION_ID").value_or(""));
  // The pieces are joined with fixed spaces: with no NAME, no VERSION_ID and machine "x86_64", the
  // line is "Linux  (x86_64)".
  return name + " " + version + " (" + std::string(machine) + ")";
}

std::string get_platform_info() {
  // Decoding trims the trailing newline from uname's output; if uname cannot be started, the
  // machine is empty.
  const std::string machine = decode_tool_output(run_tool("uname", {"-m"}).value_or(""));
  return platform_line(read_os_release(), machine);
}

}  // namespace system_info
