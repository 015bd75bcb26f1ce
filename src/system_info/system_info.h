// The two system-information commands. Neither takes the database lock and neither ever
// fails: whatever cannot be found gives empty text.
#pragma once

#include <string>
#include <string_view>

namespace system_info {

// The user's locale as a hyphenated tag ("en-US"), or "" when there is none.
std::string get_system_locale();

// "NAME VERSION_ID (machine)", e.g. "Debian GNU/Linux 12 (x86_64)".
std::string get_platform_info();

// The platform line from an os-release text and the machine name (`uname -m`).
// NAME defaults to "Linux" as os-release prescribes; a missing VERSION_ID is empty.
std::string platform_line(std::string_view os_release_text, std::string_view machine);

}  // namespace system_info
