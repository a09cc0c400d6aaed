// The city catalogue: the strict read (with a table of malformed files, each naming the JSON
// path), the sprite folders by area, variant look-ups and the affordability rule.
#include <gtest/gtest.h>

#include "shell/DecorCatalog.h"
#include "shell/GameManager.h"
#include "support/DecorCatalogFixture.h"

using game::DecorCatalog;
using game::ePriceItemDecorType;
using game::GameManager;
using game::ItemInfo;

namespace {

engine::Result<DecorCatalog> Read(const nlohmann::json& j) {
  std::set<std::string> sprites = DecorFixtureSprites();
  return DecorCatalog::Parse(j, "Decor/DecorCatalog.json",
                             [&](const std::string& s) { return sprites.count(s) > 0; });
}

}  // namespace

TEST(DecorCatalog, ReadsTheFixtureWithEveryField) {
  auto c = Read(DecorCatalogFixture());
  ASSERT_TRUE(c) << c.error().Describe();
  ASSERT_EQ(c->areaDecors.size(), 4u);
  const auto* slot = c->Slot(2, 1);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->name, "A2S1");
  EXPECT_FLOAT_EQ(slot->sizeIconUI, 0.8f);
  const ItemInfo* v2 = c->Variant(2, 1, 2);
  ASSERT_NE(v2, nullptr);
  EXPECT_EQ(v2->ID, "A2S1V2");
  EXPECT_EQ(v2->priceType, ePriceItemDecorType::Diamond);
  EXPECT_EQ(v2->price, 5);
  EXPECT_EQ(v2->starCount, 3);
  // Variants are 1-based; 0 (an empty slot) and past the list are none.
  EXPECT_EQ(c->Variant(2, 1, 0), nullptr);
  EXPECT_EQ(c->Variant(2, 1, 3), nullptr);
  EXPECT_EQ(c->Slot(4, 0), nullptr);
  EXPECT_EQ(c->Slot(0, -1), nullptr);
}

TEST(DecorCatalog, SpritesLiveInTheAreasThemeFolder) {
  EXPECT_EQ(DecorCatalog::SpritePath(0, "Bench"), "Decor/Theme1/Bench");
  EXPECT_EQ(DecorCatalog::SpritePath(3, "Bench"), "Decor/Theme4/Bench");
  EXPECT_EQ(DecorCatalog::SpritePath(4, "Bench"), "Bench");
  EXPECT_EQ(DecorCatalog::SpritePath(-1, "Bench"), "Bench");
}

TEST(DecorCatalog, MalformedFilesNameTheFileAndPath) {
  using Edit = void (*)(nlohmann::json&);
  struct Case {
    const char* what;
    Edit edit;
    const char* path;
    const char* says;
  };
  const Case cases[] = {
      {"three areas", [](nlohmann::json& j) { j["areaDecors"].erase(3); }, "/areaDecors",
       "4 areas"},
      {"an area without 4 slots",
       [](nlohmann::json& j) { j["areaDecors"][1]["decorItems"].erase(0); },
       "/areaDecors/1/decorItems", "4 slots"},
      {"a slot without variants",
       [](nlohmann::json& j) {
         j["areaDecors"][0]["decorItems"][2]["decorItemInfo"] = nlohmann::json::array();
       },
       "/areaDecors/0/decorItems/2/decorItemInfo", "at least one variant"},
      {"an ID without sprite",
       [](nlohmann::json& j) {
         j["areaDecors"][3]["decorItems"][0]["decorItemInfo"][1]["ID"] = "Nowhere";
       },
       "/areaDecors/3/decorItems/0/decorItemInfo/1/ID", "Decor/Theme4/Nowhere"},
      {"an empty ID",
       [](nlohmann::json& j) {
         j["areaDecors"][0]["decorItems"][0]["decorItemInfo"][0]["ID"] = "";
       },
       "/areaDecors/0/decorItems/0/decorItemInfo/0/ID", "names its sprite"},
      {"an unknown price kind",
       [](nlohmann::json& j) {
         j["areaDecors"][2]["decorItems"][3]["decorItemInfo"][0]["ePriceItemDecorType"] = "Gems";
       },
       "/areaDecors/2/decorItems/3/decorItemInfo/0/ePriceItemDecorType", "Gems"},
      {"negative stars",
       [](nlohmann::json& j) {
         j["areaDecors"][1]["decorItems"][1]["decorItemInfo"][0]["starCount"] = -2;
       },
       "/areaDecors/1/decorItems/1/decorItemInfo/0/starCount", "0 or more"},
      {"a price that is no whole number",
       [](nlohmann::json& j) {
         j["areaDecors"][0]["decorItems"][1]["decorItemInfo"][0]["price"] = "cheap";
       },
       "/areaDecors/0/decorItems/1/decorItemInfo/0/price", ""},
      {"an icon scale of 0",
       [](nlohmann::json& j) { j["areaDecors"][0]["decorItems"][1]["sizeIconUI"] = 0; },
       "/areaDecors/0/decorItems/1/sizeIconUI", "above 0"},
      {"a misspelt field",
       [](nlohmann::json& j) { j["areaDecors"][0]["decorItems"][0]["nmae"] = "x"; },
       "/areaDecors/0/decorItems/0/nmae", "nmae"},
      {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }, "/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json j = DecorCatalogFixture();
    c.edit(j);
    auto result = Read(j);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().file, "Decor/DecorCatalog.json");
    EXPECT_EQ(result.error().jsonPath, c.path);
    EXPECT_NE(result.error().Describe().find(c.says), std::string::npos)
        << result.error().Describe();
  }
}

TEST(DecorCatalog, AffordabilityWantsOneReachableVariant) {
  auto coin = [](int price) { return ItemInfo{"c", price, ePriceItemDecorType::Coin, 0}; };
  auto diamond = [](int price) { return ItemInfo{"d", price, ePriceItemDecorType::Diamond, 0}; };
  ItemInfo ad{"a", 0, ePriceItemDecorType::RewardAds, 0};
  struct Case {
    std::vector<ItemInfo> variants;
    int coin, diamond;
    bool canBuy;
  };
  const Case cases[] = {
      {{coin(100)}, 99, 1000, false},
      {{coin(100)}, 100, 0, true},
      {{diamond(5)}, 1000, 4, false},
      {{diamond(5)}, 0, 5, true},
      {{coin(500), diamond(9), ad}, 0, 0, true},
      {{coin(500), diamond(9)}, 499, 9, true},
      {{}, 1000, 1000, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(GameManager::CheckItemDecorCanBuy(c.variants, c.coin, c.diamond), c.canBuy)
        << "case " << i;
  }
}
