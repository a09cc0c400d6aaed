#pragma once
// What the city map offers: four areas of four slots, each slot a list of variants bought with
// coins, diamonds or by watching an advertisement. Authored in data/Decor/DecorCatalog.json
// and read strictly: a malformed catalogue is a load error naming the file and the JSON path,
// and the city then opens nothing rather than a half-built street.
//
//   { "areaDecors": [ { "decorItems": [ { "name": "Fountain", "sizeIconUI": 1,
//       "decorItemInfo": [ { "ID": "Fountain1", "price": 300, "ePriceItemDecorType": "Coin",
//                            "starCount": 5 }, … ] }, … ] }, … ] }

#include <functional>
#include <string>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Reflection.h"

namespace game {

enum class ePriceItemDecorType { Coin = 0, Diamond = 1, RewardAds = 2 };

inline const engine::EnumNames<ePriceItemDecorType>& NamesOf(ePriceItemDecorType) {
  static const engine::EnumNames<ePriceItemDecorType> n{
      {"Coin", ePriceItemDecorType::Coin},
      {"Diamond", ePriceItemDecorType::Diamond},
      {"RewardAds", ePriceItemDecorType::RewardAds}};
  return n;
}

// One variant of a slot.
struct ItemInfo {
  std::string ID;  // sprite name under the area's theme folder
  int price = 0;   // 0 or less: free to select
  ePriceItemDecorType priceType = ePriceItemDecorType::Coin;  // "ePriceItemDecorType"
  int starCount = 0;                                          // stars granted when bought

  template <class B>
  static void Reflect(B& b) {
    b.Field("ID", &ItemInfo::ID);
    b.Field("price", &ItemInfo::price);
    b.Field("ePriceItemDecorType", &ItemInfo::priceType);
    b.Field("starCount", &ItemInfo::starCount);
  }
};

// One slot of an area: its title on the panel and its variants (variant v is entry v-1).
struct DecorItemData {
  std::string name;
  float sizeIconUI = 1;
  std::vector<ItemInfo> decorItemInfo;

  template <class B>
  static void Reflect(B& b) {
    b.Field("name", &DecorItemData::name);
    b.Field("sizeIconUI", &DecorItemData::sizeIconUI);
    b.Field("decorItemInfo", &DecorItemData::decorItemInfo);
  }
};

struct AreaDecorData {
  std::vector<DecorItemData> decorItems;  // index = slot id

  template <class B>
  static void Reflect(B& b) {
    b.Field("decorItems", &AreaDecorData::decorItems);
  }
};

struct DecorCatalog {
  static constexpr int kAreaCount = 4;
  static constexpr int kSlotsPerArea = 4;
  static constexpr const char* kResourcePath = "Decor/DecorCatalog";

  std::vector<AreaDecorData> areaDecors;  // index = area id 0..3

  template <class B>
  static void Reflect(B& b) {
    b.Field("areaDecors", &DecorCatalog::areaDecors);
  }

  // Reads a catalogue: exactly four areas of four slots, every slot with at least one variant,
  // every variant naming a sprite that `spriteExists` knows, stars not negative and icon
  // scales above 0. Errors name `file` and the JSON path.
  static engine::Result<DecorCatalog> Parse(
      const engine::Json& root, const std::string& file,
      const std::function<bool(const std::string&)>& spriteExists);

  // The sprite of a variant: "Decor/Theme1/" .. "Decor/Theme4/" by area id, then its ID; an
  // area outside 0..3 has no theme folder.
  static std::string SpritePath(int area, const std::string& id);

  // The slot, or nullptr when the area or slot is not in the catalogue.
  const DecorItemData* Slot(int area, int slot) const;
  // Variant v (1-based) of a slot, or nullptr when it is past the list.
  const ItemInfo* Variant(int area, int slot, int v) const;
};

}  // namespace game
