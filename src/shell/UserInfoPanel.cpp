/*
 * Changes the stored coin and diamond balances in UserConfig and animates the change on the bar.
 * An amount either waits as pending while Fly sends icons, until the first one lands, or goes
 * straight to StartCount, which writes the store and lets Count roll the number. Both currencies
 * share this code through Currency, a short-lived view onto the panel's own fields. The stored
 * balance is the truth and the number on show only follows it. When the bar is disabled or
 * destroyed, StorePending pays whatever is still in flight.
 */
#include "shell/UserInfoPanel.h"

#include <algorithm>
#include <climits>

#include "engine/anim/Tweens.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "shell/AbbrevationUtility.h"
#include "shell/AudioManager.h"
#include "shell/CanvasManager.h"
#include "shell/CanvasPoint.h"
#include "shell/EventID.h"
#include "shell/EventVariables.h"
#include "shell/UserConfig.h"
#include "shell/Vibration.h"

namespace game {

namespace tw = engine::tween;

// One of the bar's two currencies: its fields, its stored balance and what it shows.
struct UserInfoPanel::Currency {
  // StartCount and Fly also compare this with "coin" to tell the two currencies apart.
  const char* name;  // for the routine names and the log
  engine::Text* text;
  engine::GameObject* vfx;
  engine::Transform* icon;
  // The references point into the panel, so a write through a const Currency still changes the
  // panel's fields. A Currency must therefore not outlive the panel.
  const std::string& iconTemplate;
  long long& shown;
  long long& pending;
  engine::StoredInt UserConfig::*stored;
};

namespace {

// A balance read from the store; a negative one (a damaged store) counts as 0, so a reward
// is never swallowed by a debt the player never had.
long long StoredBalance(engine::StoredInt UserConfig::*stored, const char* name) {
  int v = (UserConfig::Instance().*stored)();
  if (v >= 0) return v;
  engine::Debug::LogError(std::string("UserInfoPanel: the stored ") + name + " balance " +
                          std::to_string(v) + " is negative; it counts as 0");
  return 0;
}

// Callers add in long long and clamp afterwards, so a balance of 2147483647 plus 10 stays at
// 2147483647 instead of wrapping.
int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

// Without a CanvasManager nothing is pushed and the existing instance, possibly null, is returned.
// The one-element list is what Init reads at index 0.
UserInfoPanel* UserInfoPanel::Open(engine::World&, int show) {
  auto* canvas = CanvasManager::Instance();
  if (!canvas) return Instance();
  // On the popup layer, so it stays above the popup that pays and its flying icons show.
  return dynamic_cast<UserInfoPanel*>(canvas->Push(kIdentifier, {show}));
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
          // A hidden bar skips the event because OnEnable reads the balances again. A running
          // count keeps its own number, so its next step replaces what is read here.
          if (gameObject().activeInHierarchy()) ReadBalances();
        },
        LifetimeToken());
}

void UserInfoPanel::OnDisable() { StorePending(); }

void UserInfoPanel::OnDestroy() {
  StorePending();
  SingletonUI<UserInfoPanel>::OnDestroy();
}

void UserInfoPanel::StorePending() {
  // The copies in this list still refer to the panel's pending fields, so clearing them below
  // clears the originals.
  for (const Currency& c : {Coins(), Diamonds()}) {
    if (c.pending == 0) continue;
    (UserConfig::Instance().*c.stored).Set(ClampToInt(StoredBalance(c.stored, c.name) + c.pending));
    // With 100 stored and 30 pending the store becomes 130. Zeroing stops OnDestroy from adding
    // the 30 again after OnDisable, and lets an icon that lands late see that it was paid.
    c.pending = 0;
  }
}

void UserInfoPanel::Init(const Params& params) {
  BaseUIMenu::Init(params);
  // Each group is hidden only by the other one's value, so kBoth, the default, passes both tests.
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

// Changes only the display; the store is not written.
void UserInfoPanel::SetCoinTxt(long long coin) {
  shownCoin_ = coin;
  if (engine::Text* t = coinTxt.Get()) t->SetText(AbbrevationUtility::AbbreviateNumber(coin));
}

void UserInfoPanel::SetDiamondTxt(long long diamond) {
  shownDiamond_ = diamond;
  if (engine::Text* t = diamondTxt.Get()) t->SetText(AbbrevationUtility::AbbreviateNumber(diamond));
}

void UserInfoPanel::StartNewLevel() { Pop(); }

// Built afresh for each use, so the object references are resolved at that moment.
UserInfoPanel::Currency UserInfoPanel::Coins() {
  return {"coin",           coinTxt.Get(), coinVfx.Get(), coinIcon.Get(),
          coinIconTemplate, shownCoin_,    pendingCoin_,  &UserConfig::Coin};
}

UserInfoPanel::Currency UserInfoPanel::Diamonds() {
  return {"diamond",           diamondTxt.Get(), diamondVfx.Get(), diamondIcon.Get(),
          diamondIconTemplate, shownDiamond_,    pendingDiamond_,  &UserConfig::Diamond};
}

void UserInfoPanel::Show(const Currency& c, long long value) {
  c.shown = value;
  if (c.text) c.text->SetText(AbbrevationUtility::AbbreviateNumber(value));
}

void UserInfoPanel::StartCount(const Currency& c, int n) {
  if (n > 0 && c.vfx) {
    // Switching off first makes an effect that is still active from the last reward start again.
    c.vfx->SetActive(false);
    c.vfx->SetActive(true);
  }
  // The stored balance changes in one step, now; the number on show rolls after it.
  long long from = StoredBalance(c.stored, c.name);
  (UserConfig::Instance().*c.stored).Set(ClampToInt(from + n));
  if (n > 0)
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("CoinAdd");
  // One routine name per currency lets coins and diamonds roll side by side, while a new count
  // replaces an older one of its own kind.
  std::string routine = std::string("Count_") + c.name;
  StopRoutine(routine);
  // The roll starts at the balance that already holds earlier amounts: if 50 is being added to 100
  // and 20 more arrive, the number jumps to 150 and rolls to 170.
  Show(c, from);
  StartRoutine(routine, Count(c.name == std::string("coin"), from, n));
}

engine::Routine UserInfoPanel::Count(bool coins, long long from, int n) {
  // Ten steps of a tenth (the last takes the remainder), or one unit at a time when the
  // amount is small.
  int steps = std::abs(n) > 9 ? kCountSteps : std::abs(n);
  long long shown = from;
  for (int i = 1; i <= steps; ++i) {
    co_await engine::Wait::Seconds(kCountStepSeconds);
    // For 37 the first nine steps add 3 each and the tenth adds 37 - 27 = 10. A charge of -4 takes
    // four steps of -1, and 0 takes none.
    if (std::abs(n) > 9)
      shown += i < kCountSteps ? n / kCountSteps : n - (kCountSteps - 1) * (n / kCountSteps);
    else
      shown += n > 0 ? 1 : -1;
    // The currency is looked up again after each wait, so no pointer is held across a suspension.
    Show(coins ? Coins() : Diamonds(), shown);
  }
}

void UserInfoPanel::Fly(const Currency& c, int count, int n, const engine::Transform& origin,
                        std::function<void()> callback) {
  engine::Transform& layer = flyLayer ? *flyLayer.Get() : transform();
  engine::Vec2 start = CanvasPoint::AnchoredIn(layer, CanvasPoint::OnScreen(origin));
  // Without a target icon the flight ends where it began, yet the icons still arrive and pay.
  engine::Vec2 end =
      c.icon ? CanvasPoint::AnchoredIn(layer, CanvasPoint::OnScreen(*c.icon)) : start;
  auto& random = world().random();
  bool coins = c.name == std::string("coin");
  // Shared by all the arrival callbacks; whoever brings it to zero runs the caller's callback.
  auto remaining = std::make_shared<int>(count);
  // The whole amount is pending before any icon moves, so StorePending can pay it at any point of
  // the flight.
  c.pending += n;
  engine::Ref<UserInfoPanel> self(this);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* icon = engine::ObjectPoolExtensions::Spawn(world(), c.iconTemplate, &layer);
    if (!icon) {
      // Without an icon to fly (a broken template, logged by the pool) the amount still
      // counts: at once when nothing flies, else with the first icon that does.
      if (i == 0) {
        // StartCount writes the store itself; an amount left pending would be paid a second time.
        c.pending -= n;
        StartCount(c, n);
        if (callback) callback();
        return;
      }
      // A later icon that fails counts as landed, otherwise the total would never reach zero.
      if (--*remaining == 0 && callback) callback();
      continue;
    }
    engine::Vec2 at = start;
    if (count > 1)
      at += engine::Vec2{random.Range(-kSpreadX, kSpreadX), random.Range(-kSpreadY, kSpreadY)};
    engine::Transform& t = icon->transform();
    t.SetLocalPosition(at);
    t.SetLocalScale({0, 0});
    t.SetSiblingIndex(layer.childCount() - 1);
    icon->SetName(std::to_string(i + 1));
    engine::Ref<engine::GameObject> iconRef(icon);
    // The icon is recycled before the bar is checked, so it returns to the pool even if the bar is
    // gone.
    auto arrive = [self, iconRef, i, coins, n, remaining, callback] {
      UserInfoPanel* bar = self.Get();
      if (engine::GameObject* go = iconRef.Get()) engine::ObjectPoolExtensions::Recycle(*go);
      if (!bar) return;
      Vibration::Vibrate(bar->world(), kArrivalVibrationMs);
      // Only the first icon carries the amount; the others are for show.
      if (i == 0) {
        Currency landed = coins ? bar->Coins() : bar->Diamonds();
        if (landed.pending == 0) return;  // already stored when the bar went away
        // Subtracting keeps overlapping rewards apart: with 30 and 20 in flight, the first landing
        // leaves 20 pending.
        landed.pending -= n;
        bar->StartCount(landed, n);
      }
      if (--*remaining == 0 && callback) callback();
    };
    // Each flight lasts 0.2 + 0.15 + 0.25 = 0.6 s after its stagger, so of ten icons the first
    // lands at 0.6 s and the last at 1.05 s.
    tw::NewSequence(world(), this)
        .AppendInterval(static_cast<float>(i) * kIconStagger)
        .Append(tw::Scale(t, 1.0f, kIconPopSeconds).SetEase(engine::Ease::OutBack))
        .AppendInterval(kIconWaitSeconds)
        .Append(tw::LocalMove(t, end, kIconFlySeconds).SetEase(engine::Ease::Linear))
        .AppendCallback(arrive);
  }
}

void UserInfoPanel::AddGold(int coinAdd, const engine::Transform* tfOrigin,
                            std::function<void()> callback) {
  Currency c = Coins();
  if (tfOrigin && !c.iconTemplate.empty()) {
    Fly(c, kFlyingCoins, coinAdd, *tfOrigin, std::move(callback));
    return;
  }
  // An inactive bar has nothing to animate, so only the store changes and OnEnable shows the
  // result later.
  if (Active()) {
    StartCount(c, coinAdd);
  } else {
    UserConfig::Instance().Coin.Set(ClampToInt(StoredBalance(c.stored, c.name) + coinAdd));
  }
  if (callback) callback();
}

void UserInfoPanel::AddDiamond(int diamondAdd, const engine::Transform* tfOrigin,
                               std::function<void()> callback) {
  Currency c = Diamonds();
  if (tfOrigin) {
    // A start point comes only with a reward; a charge or nothing from one changes nothing.
    if (diamondAdd <= 0) return;
    if (!c.iconTemplate.empty()) {
      // One icon per diamond up to ten: 3 diamonds send 3 icons, 25 send 10. Coins send ten
      // whatever the amount.
      Fly(c, std::min(diamondAdd, kFlyingCoins), diamondAdd, *tfOrigin, std::move(callback));
      return;
    }
    StartCount(c, diamondAdd);
  } else if (Active()) {
    StartCount(c, diamondAdd);
  } else {
    UserConfig::Instance().Diamond.Set(ClampToInt(StoredBalance(c.stored, c.name) + diamondAdd));
  }
  if (callback) callback();
}

void UserInfoPanel::AddGoldTo(engine::World&, int coinAdd, const engine::Transform* tfOrigin) {
  // An existing bar is used even when hidden; AddGold then decides between animating and only
  // storing.
  if (UserInfoPanel* bar = Instance()) return bar->AddGold(coinAdd, tfOrigin);
  UserConfig& user = UserConfig::Instance();
  user.Coin.Set(ClampToInt(StoredBalance(&UserConfig::Coin, "coin") + coinAdd));
}

void UserInfoPanel::AddDiamondTo(engine::World&, int diamondAdd,
                                 const engine::Transform* tfOrigin) {
  if (UserInfoPanel* bar = Instance()) return bar->AddDiamond(diamondAdd, tfOrigin);
  UserConfig& user = UserConfig::Instance();
  user.Diamond.Set(ClampToInt(StoredBalance(&UserConfig::Diamond, "diamond") + diamondAdd));
}

}  // namespace game
