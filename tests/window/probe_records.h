// What a probe in the real page leaves in the store for a test to read: one row a record,
// "<tag>|<load>|<n>|<record>", in the order the probe made them.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "driving.h"

namespace window_test {

// The record texts (after "<tag>|<load>|<n>|") of the rows `sql` selects from `db`, in its order.
inline std::vector<std::string> probe_records(const std::filesystem::path& db,
                                              const std::string& sql) {
  std::vector<std::string> texts;
  for (const auto& row : query_rows(db, sql)) {
    std::size_t at = 0;
    for (int bar = 0; bar < 3 && at != std::string::npos; ++bar) at = row.find('|', at + 1);
    if (at != std::string::npos) texts.push_back(row.substr(at + 1));
  }
  return texts;
}

// What the page showed first at or after record `since` that satisfies `holds`, read from the
// records `read` yields until `wait` has passed; null when it never did.
inline nlohmann::json wait_for_shown_in(const std::function<std::vector<std::string>()>& read,
                                        const std::function<bool(const nlohmann::json&)>& holds,
                                        std::size_t since, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto all = read();
    for (std::size_t i = since; i < all.size(); ++i) {
      if (!all[i].starts_with("shown:")) continue;
      const auto shown = nlohmann::json::parse(all[i].substr(6), nullptr, false);
      if (!shown.is_discarded() && holds(shown)) return shown;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nlohmann::json();
}

}  // namespace window_test
