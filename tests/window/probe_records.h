// What a probe in the real page leaves in the store for a test to read: one row a record,
// "<tag>|<load>|<n>|<record>", in the order the probe made them.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "driving.h"
#include "harness.h"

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

// Where the page's (0, 0) lies on the screen, learnt from where two pointer moves come to rest
// in the page (its "pointer:x,y" records, read by `read`): the second one known to be the
// test's own by its distance from the first. Nothing when the page never reported them.
inline std::optional<std::pair<int, int>> find_page_origin(
    const Env& env, const std::function<std::vector<std::string>()>& read) {
  using namespace std::chrono_literals;
  constexpr int X = 400, Y = 300, DX = 37, DY = 23;
  const std::size_t since = read().size();
  run({"xdotool", "mousemove", std::to_string(X), std::to_string(Y)}, env, 10s);
  std::this_thread::sleep_for(300ms);
  run({"xdotool", "mousemove", std::to_string(X + DX), std::to_string(Y + DY)}, env, 10s);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::vector<std::pair<int, int>> rests;
    const auto all = read();
    for (std::size_t i = since; i < all.size(); ++i) {
      int x = 0, y = 0;
      if (std::sscanf(all[i].c_str(), "pointer:%d,%d", &x, &y) == 2) rests.emplace_back(x, y);
    }
    for (std::size_t i = 1; i < rests.size(); ++i) {
      if (rests[i].first - rests[i - 1].first == DX &&
          rests[i].second - rests[i - 1].second == DY) {
        return std::pair{X + DX - rests[i].first, Y + DY - rests[i].second};
      }
    }
    std::this_thread::sleep_for(100ms);
  }
  return std::nullopt;
}

}  // namespace window_test
