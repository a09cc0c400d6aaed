#pragma once
// The currency bar at the top of the screen ("MainUI/UserInfo"): the player's coins and
// diamonds, and the one place rewards and prices are applied with feedback. AddGold and
// AddDiamond change the stored balance at once and animate it: icons fly from where the
// reward was shown into the bar, then the counter rolls to the new value.

#include <functional>
#include <string>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shell/SingletonUI.h"

namespace game {

class UserInfoPanel : public SingletonUI<UserInfoPanel> {
 public:
  // Which groups the bar shows: the one integer it is opened with.
  enum Show { kCoinOnly = 0, kDiamondOnly = 1, kBoth = 2 };
  static constexpr const char* kIdentifier = "MainUI/UserInfo";
  static constexpr int kFlyingCoins = 10;
  static constexpr int kCountSteps = 10;
  static constexpr float kCountStepSeconds = 0.02f;

  engine::Ref<engine::GameObject> coinObj;
  engine::Ref<engine::Text> coinTxt;
  engine::Ref<engine::GameObject> coinVfx;
  engine::Ref<engine::Transform> coinIcon;
  std::string coinIconTemplate;  // resource path of the flying coin
  engine::Ref<engine::GameObject> diamondObj;
  engine::Ref<engine::Text> diamondTxt;
  engine::Ref<engine::GameObject> diamondVfx;
  engine::Ref<engine::Transform> diamondIcon;
  std::string diamondIconTemplate;          // resource path of the flying diamond; empty: none
  engine::Ref<engine::Transform> flyLayer;  // where flying icons live (default: this screen)

  // Opens the bar (if the screen service exists) with the groups to show; the open instance.
  static UserInfoPanel* Open(engine::World& world, int show = kBoth);

  void Init(const Params& params) override;
  void SetCoinTxt(long long coin);
  void SetDiamondTxt(long long diamond);
  // Applies an amount (negative to charge) with feedback. `tfOrigin` (may be null) is where
  // flying icons start; the callback runs when the last flying icon arrives (or at once when
  // nothing flies).
  void AddGold(int coinAdd, const engine::Transform* tfOrigin = nullptr,
               std::function<void()> callback = {});
  void AddDiamond(int diamondAdd, const engine::Transform* tfOrigin = nullptr,
                  std::function<void()> callback = {});
  // Works whether or not the bar exists: through the open bar, else straight into the store.
  static void AddGoldTo(engine::World& world, int coinAdd, const engine::Transform* tfOrigin);
  static void AddDiamondTo(engine::World& world, int diamondAdd, const engine::Transform* tfOrigin);
  // A new level starts: the bar closes.
  void StartNewLevel();

  // The numbers on show (they trail the stored balance while a count runs).
  long long shownCoin() const { return shownCoin_; }
  long long shownDiamond() const { return shownDiamond_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("coinObj", &UserInfoPanel::coinObj);
    b.Field("coinTxt", &UserInfoPanel::coinTxt);
    b.Field("coinVfx", &UserInfoPanel::coinVfx);
    b.Field("coinIcon", &UserInfoPanel::coinIcon);
    b.Field("coinIconTemplate", &UserInfoPanel::coinIconTemplate);
    b.Field("diamondObj", &UserInfoPanel::diamondObj);
    b.Field("diamondTxt", &UserInfoPanel::diamondTxt);
    b.Field("diamondVfx", &UserInfoPanel::diamondVfx);
    b.Field("diamondIcon", &UserInfoPanel::diamondIcon);
    b.Field("diamondIconTemplate", &UserInfoPanel::diamondIconTemplate);
    b.Field("flyLayer", &UserInfoPanel::flyLayer);
  }

 private:
  // Flying icons start within this spread of the origin (canvas units).
  static constexpr float kSpreadX = 75, kSpreadY = 100;
  static constexpr float kIconStagger = 0.05f, kIconPopSeconds = 0.2f, kIconWaitSeconds = 0.15f,
                         kIconFlySeconds = 0.25f;
  static constexpr int kArrivalVibrationMs = 10;

  struct Currency;
  Currency Coins();
  Currency Diamonds();
  void Show(const Currency& c, long long value);
  // The counting effect: the stored balance changes now, the number rolls to it.
  void StartCount(const Currency& c, int n);
  engine::Routine Count(bool coins, long long from, int n);
  void Fly(const Currency& c, int count, int n, const engine::Transform& origin,
           std::function<void()> callback);
  void ReadBalances();
  bool Active() const;

  // Paid with flying icons that have not landed yet; stored at once if the bar goes away
  // first (a scene change), so a reward is never lost to a fast "next".
  void StorePending();

  long long shownCoin_ = 0, shownDiamond_ = 0;
  long long pendingCoin_ = 0, pendingDiamond_ = 0;
};

}  // namespace game
