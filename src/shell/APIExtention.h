#pragma once
// Small list and text helpers the game shares.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game::APIExtention {

// Shuffles so that every item leaves its place (each item i swaps with one drawn from 0..i-1).
template <class T>
void Shuffle(std::vector<T>& list, engine::Random& random) {
  for (size_t i = list.size(); i-- > 1;) {
    int j = random.Range(0, static_cast<int>(i));
    using std::swap;
    swap(list[i], list[static_cast<size_t>(j)]);
  }
}

// Carriage returns removed; empty or absent text gives absent.
inline std::optional<std::string> CorrectString(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  std::string out;
  out.reserve(text->size());
  for (char c : *text)
    if (c != '\r') out += c;
  return out;
}

}  // namespace game::APIExtention
