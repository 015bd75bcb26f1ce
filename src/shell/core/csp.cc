/*
 * Builds the policy in one pass, appending each hash quoted only after the directive named exactly
 * script-src.
 */
#include "shell/core/csp.h"

namespace shell {

std::string build_csp(std::span<const std::string_view> directives,
                      std::span<const std::string> script_hashes) {
  std::string policy;
  for (const std::string_view directive : directives) {
    if (!policy.empty()) policy += "; ";
    policy += directive;
    // The eleventh-character check keeps "script-src-elem" from taking the hashes while
    // "script-src 'self'" still does.
    const bool is_script_src =
        directive.starts_with("script-src") && (directive.size() == 10 || directive[10] == ' ');
    if (!is_script_src) continue;
    for (const std::string& hash : script_hashes) {
      policy += " '";
      policy += hash;
      policy += '\'';
    }
  }
  return policy;
}

}  // namespace shell
