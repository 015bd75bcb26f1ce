// Turning a locale setting into the hyphenated tag the page formats dates with.
#pragma once

#include <string>
#include <string_view>

namespace system_info {

// `setting` (already trimmed) as a tag: with a region override "@rg=xx..." (at least two
// bytes after the marker) the language up to the first "_" plus "-" and the two bytes
// upper-cased ("en_US@rg=gbzzzz" gives "en-GB"); otherwise every "_" becomes "-"
// ("zh_Hant_TW" gives "zh-Hant-TW"). Empty gives empty.
std::string locale_tag(std::string_view setting);

// The locale setting of a POSIX environment: the first non-empty of LC_ALL, LC_MESSAGES
// and LANG (pass "" for an unset one), without its codeset (".UTF-8"); "C" and "POSIX"
// mean no locale and give "". A "@modifier" is kept.
std::string posix_locale_setting(std::string_view lc_all, std::string_view lc_messages,
                                 std::string_view lang);

}  // namespace system_info
