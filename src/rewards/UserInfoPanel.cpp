/*
 * Shows the coin and diamond balances and adds rewards to them. UserConfig holds the real amounts;
 * the panel re-reads them when enabled, when opened and on an UpdateData event received while
 * active, and writes them in its add methods. AddGoldTo and AddDiamondTo work with or without a
 * panel: they go through the existing instance, or else change the store directly.
 */
#include "rewards/UserInfoPanel.h"

#include <algorithm>
#include <climits>

#include "engine/anim/Tweens.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "rewards/AbbrevationUtility.h"
#include "rewards/CanvasPoint.h"
#include "shell/AudioManager.h"
#include "shell/CanvasManager.h"
#include "shell/EventID.h"
#include "shell/EventVariables.h"
#include "shell/UserConfig.h"
#include "shell/Vibration.h"

namespace game {

namespace tw = engine::tween;

// One of the bar's two currencies: its fields, its stored balance and what it shows.
struct UserInfoPanel::Currency {
  const char* name;  // for the routine names and the log
  engine::Text* text;
  engine::GameObject* vfx;
  engine::Transform* icon;
  const std::string& iconTemplate;
  long long& shown;
  int (UserConfig::*get)() const;
  void (UserConfig::*set)(int);
};

namespace {

// A balance read from the store; a negative one (a damaged store) counts as 0, so a reward
// is never swallowed by a debt the player never had.
long long StoredBalance(int (UserConfig::*get)() const, const char* name) {
  // The pointer to member lets one function serve both currencies. The long long result matters to
  // callers, which add a reward to it before clamping.
  int v = (UserConfig::Instance().*get)();
  if (v >= 0) return v;
  engine::Debug::LogError(std::string("UserInfoPanel: the stored ") + name + " balance " +
                          std::to_string(v) + " is negative; it counts as 0");
  return 0;
}

// Keeps a sum within what the store's int can hold: 2147483000 + 1000 becomes 2147483647 instead
// of overflowing.
int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

// The result can be null, for instance with neither a canvas nor an instance, or when the menu is
// of another type, so check it before use. `show` travels as parameter 0 and is read by Init.
UserInfoPanel* UserInfoPanel::Open(engine::World&, int show) {
  auto* canvas = CanvasManager::Instance();
  if (!canvas) return Instance();
  return dynamic_cast<UserInfoPanel*>(canvas->Init("", kIdentifier, {show}));
}

void UserInfoPanel::Awake() {
  SingletonUI<UserInfoPanel>::Awake();
  // The bar belongs to the level it was opened for; the next level's screens open it again.
  if (auto* bus = world().Get<engine::EventBus>())
    bus->Subscribe(
        EventVariables::LoadLevel, [this](const std::any&) { StartNewLevel(); }, LifetimeToken());
}

void UserInfoPanel::OnEnable() {
  ReadBalances();
  if (auto* channel = world().Get<EventDispatcher>())
    channel->Register(
        EventID::UpdateData,
        [this](const std::any&) {
          // An inactive panel skips the event; OnEnable reads the balances when it comes back.
          if (gameObject().activeInHierarchy()) ReadBalances();
        },
        LifetimeToken());
}

void UserInfoPanel::Init(const Params& params) {
  BaseUIMenu::Init(params);
  int show = params.GetInt(0, kBoth);
  if (engine::GameObject* c = coinObj.Get()) c->SetActive(show != kDiamondOnly);
  if (engine::GameObject* d = diamondObj.Get()) d->SetActive(show != kCoinOnly);
  ReadBalances();
}

bool UserInfoPanel::Active() const { return isOpen() && gameObject().activeInHierarchy(); }

void UserInfoPanel::ReadBalances() {
  SetCoinTxt(StoredBalance(&UserConfig::Coin, "coin"));
  SetDiamondTxt(StoredBalance(&UserConfig::Diamond, "diamond"));
}

void UserInfoPanel::SetCoinTxt(long long coin) {
  // The full number is kept here, because the text gets only the abbreviated form.
  shownCoin_ = coin;
  if (engine::Text* t = coinTxt.Get()) t->SetText(AbbrevationUtility::AbbreviateNumber(coin));
}

void UserInfoPanel::SetDiamondTxt(long long diamond) {
  shownDiamond_ = diamond;
  if (engine::Text* t = diamondTxt.Get()) t->SetText(AbbrevationUtility::AbbreviateNumber(diamond));
}

void UserInfoPanel::StartNewLevel() { Pop(); }

// ... the counting effect and the flying icons follow in the next change.
void UserInfoPanel::AddGold(int coinAdd, const engine::Transform*, std::function<void()> callback) {
  UserConfig& user = UserConfig::Instance();
  // A stored -50 plus 100 gives 100, since StoredBalance counts a negative balance as 0. The text
  // is then set from the store, so it shows the amount after clamping.
  user.SetCoin(ClampToInt(StoredBalance(&UserConfig::Coin, "coin") + coinAdd));
  SetCoinTxt(user.Coin());
  if (callback) callback();
}

void UserInfoPanel::AddDiamond(int diamondAdd, const engine::Transform*,
                               std::function<void()> callback) {
  UserConfig& user = UserConfig::Instance();
  user.SetDiamond(ClampToInt(StoredBalance(&UserConfig::Diamond, "diamond") + diamondAdd));
  SetDiamondTxt(user.Diamond());
  if (callback) callback();
}

void UserInfoPanel::AddGoldTo(engine::World&, int coinAdd, const engine::Transform* tfOrigin) {
  // With a panel the text changes along with the store. Without one only the store changes, and a
  // panel opened later reads the new balance from there.
  if (UserInfoPanel* bar = Instance()) return bar->AddGold(coinAdd, tfOrigin);
  UserConfig& user = UserConfig::Instance();
  user.SetCoin(ClampToInt(StoredBalance(&UserConfig::Coin, "coin") + coinAdd));
}

void UserInfoPanel::AddDiamondTo(engine::World&, int diamondAdd,
                                 const engine::Transform* tfOrigin) {
  if (UserInfoPanel* bar = Instance()) return bar->AddDiamond(diamondAdd, tfOrigin);
  UserConfig& user = UserConfig::Instance();
  user.SetDiamond(ClampToInt(StoredBalance(&UserConfig::Diamond, "diamond") + diamondAdd));
}

}  // namespace game
