// The shop with broken input: templates that lack a control are refused at load naming the
// file and field; remote lists that do not fit the cards hide the cards they cannot fill; a
// malformed remote skinConfig keeps the defaults and the shop still opens.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "shell/RemoteConfigStore.h"
#include "skins/ShopSkinMenu.h"
#include "skins/SkinShopItem.h"
#include "skins/SkinsWorld.h"

using game::skins::ShopSkinMenu;
using game::skins::SkinShopItem;

namespace {

nlohmann::json Shipped(const std::filesystem::path& root, const std::string& file) {
  std::ifstream in(root / file);
  return nlohmann::json::parse(in);
}

// The index of the component of a type on the template's root.
size_t ComponentIndex(const nlohmann::json& t, const std::string& type) {
  const auto& comps = t["components"];
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i]["type"] == type) return i;
  return comps.size();
}

}  // namespace

TEST(ShopBadInput, ATemplateWithoutANamedControlIsALoadErrorNamingFileAndField) {
  struct Case {
    const char* shipped;
    const char* type;
    const char* field;
  } cases[] = {
      {"ui/Popups/SkinPopup.json", "ShopSkinMenu", "nameTxt"},
      {"ui/Popups/SkinPopup.json", "ShopSkinMenu", "content"},
      {"ui/Popups/SkinPopup.json", "ShopSkinMenu", "skinPreview"},
      {"ui/Common/SkinShopItem.json", "SkinShopItem", "prizeTxt"},
      {"ui/Common/SkinShopItem.json", "SkinShopItem", "buyCoinBtn"},
      {"ui/Common/SkinShopItem.json", "SkinShopItem", "lockObject"},
  };
  SkinsWorld w;
  int n = 0;
  for (const Case& c : cases) {
    nlohmann::json t = Shipped(w.dataRoot, c.shipped);
    size_t k = ComponentIndex(t, c.type);
    ASSERT_LT(k, t["components"].size());
    t["components"][k].erase(c.field);
    std::string name = "ui/Fixtures/Broken" + std::to_string(n++);
    std::ofstream(w.dataRoot / (name + ".json")) << t.dump();
    auto placed = w.world->resources().Instantiate(name);
    ASSERT_FALSE(placed.ok()) << c.field;
    EXPECT_EQ(placed.error().file, name + ".json");
    EXPECT_EQ(placed.error().jsonPath, "/components/" + std::to_string(k) + "/" + c.field)
        << placed.error().Describe();
  }
  EXPECT_TRUE(w.world->FindObjectsOfType<ShopSkinMenu>(true).empty());
}

TEST(ShopBadInput, CardsTheRemoteListsCannotFillAreHiddenOrNotForSale) {
  SkinsWorld w;
  auto& cfg = game::RemoteConfigStore::Instance()->skinConfig;
  cfg.skinCommonDefaults1 = {1, 2, 40, -3};  // short, and two ids that are no skins
  cfg.skinCommonDefaults2 = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18};  // longer than the cards
  cfg.listPrize = {0, 500, 500, 750, 750, 1000, 1000, 1250, 1250, 1500, 1500};  // to skin 10
  cfg.listName = {"Classic"};
  engine::LogCapture log;
  auto* shop = dynamic_cast<ShopSkinMenu*>(w.stack->Push(ShopSkinMenu::kIdentifier));
  w.Step(2);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->listAdsItems.size(), 8u);
  auto shown = [](const engine::Ref<SkinShopItem>& c) {
    return c.Get()->gameObject().activeSelf();
  };
  EXPECT_TRUE(shown(shop->listAdsItems[0]));
  EXPECT_TRUE(shown(shop->listAdsItems[1]));
  for (size_t i = 2; i < 8; ++i) EXPECT_FALSE(shown(shop->listAdsItems[i])) << i;
  // Coin cards 0..1 (skins 9, 10) have prices; the others show no purchase control.
  for (size_t i = 0; i < shop->listCoinItems.size(); ++i) {
    SkinShopItem* card = shop->listCoinItems[i].Get();
    EXPECT_TRUE(card->gameObject().activeSelf());
    EXPECT_EQ(card->buyCoinBtn.Get()->gameObject().activeSelf(), i < 2) << i;
  }
  // One line per card that could not be filled: 6 hidden advertisement cards, 6 unpriced.
  EXPECT_EQ(log.CountErrors(), 12);
  // A skin without a name shows none; the shop keeps working.
  shop->CheckSkin(5, game::skins::SkinShopType::Skin);
  EXPECT_EQ(shop->nameTxt.Get()->text, "");
  // Reopening reports nothing again: the cards keep what they were given.
  shop->Pop();
  w.stack->Push(ShopSkinMenu::kIdentifier);
  w.Step(2);
  EXPECT_EQ(log.CountErrors(), 12);
}

TEST(ShopBadInput, AMalformedRemoteSkinConfigKeepsTheDefaultsAndTheShopOpens) {
  SkinsWorld w;
  auto& store = *game::RemoteConfigStore::Instance();
  const game::SkinConfig before = store.skinConfig;
  for (const char* bad : {"{not json", "[1, 2]", R"({"listPrize": "cheap"})",
                          R"({"skinCommonDefaults1": [1, "two"]})"}) {
    engine::LogCapture log;
    nlohmann::json value = bad[0] == '{' && nlohmann::json::accept(bad) ? nlohmann::json::parse(bad)
                                                                        : nlohmann::json(bad);
    store.Apply({{"skinConfig", value}});
    EXPECT_EQ(log.CountErrors(), 1) << bad;
    EXPECT_EQ(store.skinConfig.listPrize, before.listPrize) << bad;
    EXPECT_EQ(store.skinConfig.skinCommonDefaults1, before.skinCommonDefaults1) << bad;
  }
  auto* shop = dynamic_cast<ShopSkinMenu*>(w.stack->Push(ShopSkinMenu::kIdentifier));
  w.Step(2);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(w.IsOpen(ShopSkinMenu::kIdentifier));
  EXPECT_EQ(shop->listAdsItems[0].Get()->idSkin, before.skinCommonDefaults1[0]);
}
