#pragma once
// A small city catalogue: 4 areas of 4 slots, each slot two variants. Slot s of area a is
// named "A<a>S<s>"; its variants cost coins (variant 1) and, by slot, coins, diamonds, an
// advertisement or nothing (variant 2), so every price kind shows up in every area.

#include <set>
#include <string>

#include <nlohmann/json.hpp>

inline nlohmann::json DecorCatalogFixture() {
  static const char* kSecondKind[] = {"Coin", "Diamond", "RewardAds", "Coin"};
  // An advertisement variant needs a price above 0 to be bought (0 or less is free).
  static const int kSecondPrice[] = {150, 5, 1, 0};
  nlohmann::json areas = nlohmann::json::array();
  for (int a = 0; a < 4; ++a) {
    nlohmann::json slots = nlohmann::json::array();
    for (int s = 0; s < 4; ++s) {
      std::string name = "A" + std::to_string(a) + "S" + std::to_string(s);
      slots.push_back({{"name", name},
                       {"sizeIconUI", 0.8},
                       {"decorItemInfo",
                        {{{"ID", name + "V1"},
                          {"price", 100},
                          {"ePriceItemDecorType", "Coin"},
                          {"starCount", 12}},
                         {{"ID", name + "V2"},
                          {"price", kSecondPrice[s]},
                          {"ePriceItemDecorType", kSecondKind[s]},
                          {"starCount", 3}}}}});
    }
    areas.push_back({{"decorItems", slots}});
  }
  return {{"areaDecors", areas}};
}

// The sprite names the fixture's variants use, under their theme folders.
inline std::set<std::string> DecorFixtureSprites() {
  std::set<std::string> out;
  for (int a = 0; a < 4; ++a)
    for (int s = 0; s < 4; ++s)
      for (int v = 1; v <= 2; ++v)
        out.insert("Decor/Theme" + std::to_string(a + 1) + "/A" + std::to_string(a) + "S" +
                   std::to_string(s) + "V" + std::to_string(v));
  return out;
}
