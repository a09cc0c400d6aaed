/*
 * Drives a prize wheel from offer to payout. CheckCooldown chooses between the free and the
 * advertisement button, StartSpinClick leads to Spin, Update turns the wheel and schedules
 * ShowPrize, and either prize button ends in Pay and then CheckViewObjSpin, which returns to the
 * wheel. Two flags carry the state: isStarted is true while the wheel turns, and paid_ is false
 * from Spin until Pay, which blocks a second spin or payment. justFreeSpin remembers the kind of
 * spin, because only a free one restarts the cooldown.
 */
#include "rewards/SpinManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "rewards/AfterRealSeconds.h"
#include "rewards/WeightedDraw.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/GameData.h"
#include "shell/RewardClock.h"
#include "shell/UserInfoPanel.h"
#include "shell/WorldTimeAPI.h"

namespace game::rewards {

namespace {

constexpr const char* kReady = "Ready";
constexpr const char* kNoInternet = "No Internet";

// Takes one off timeRemaining per real second, calling tick before each wait so the label is right
// from the start. From 3 it ticks at 3, 2 and 1 and then ends; the tick at 1 is the one that
// offers the free spin. The coroutine keeps only a reference to `spin`, which must outlive it.
engine::Routine Countdown(SpinManager& spin, std::function<void()> tick) {
  while (true) {
    tick();
    if (spin.timeRemaining <= 1) co_return;
    co_await engine::Wait::RealSeconds(1);
    --spin.timeRemaining;
  }
}

}  // namespace

bool SpinManager::CheckReferences(std::string& field, std::string& message) const {
  message = "the lucky wheel needs this part";
  struct Need {
    bool set;
    const char* name;
  } needs[] = {{Circle.Get() != nullptr, "Circle"},
               {che.Get() != nullptr, "che"},
               {lisBtn.Get() != nullptr, "lisBtn"},
               {btnSpin.Get() != nullptr, "btnSpin"},
               {btnSpinAds.Get() != nullptr, "btnSpinAds"},
               {txtNumberSpin.Get() != nullptr, "txtNumberSpin"},
               {RewardPanel.Get() != nullptr, "RewardPanel"},
               {imgReward.Get() != nullptr, "imgReward"},
               {txtReward.Get() != nullptr, "txtReward"},
               {x2Btn.Get() != nullptr, "x2Btn"},
               {nothanksBtn.Get() != nullptr, "nothanksBtn"},
               {closeButton.Get() != nullptr, "closeButton"}};
  for (const Need& n : needs)
    if (!n.set) {
      field = n.name;
      return false;
    }
  // Init pairs label i with sector i, so the counts must match. getSkinBtn is not among the
  // required parts and may stay unset.
  if (listItemSpin.size() != sectorsAngles.size()) {
    field = "listItemSpin";
    message =
        "needs one label per sector of the wheel (" + std::to_string(sectorsAngles.size()) + ")";
    return false;
  }
  return true;
}

void SpinManager::Awake() {
  BaseUIMenu::Awake();
  if (engine::Button* b = btnSpin.Get())
    b->onClick.AddListener([this] { StartSpinClick(false); }, *this);
  if (engine::Button* b = btnSpinAds.Get())
    b->onClick.AddListener([this] { StartSpinClick(true); }, *this);
  if (engine::Button* b = nothanksBtn.Get())
    b->onClick.AddListener([this] { GetRewardClick(); }, *this);
  if (engine::Button* b = x2Btn.Get())
    b->onClick.AddListener([this] { GetX2RewardClick(); }, *this);
  if (engine::Button* b = closeButton.Get())
    b->onClick.AddListener([this] { CloseClick(); }, *this);
  if (listType.empty()) listType = listTypeSpin;
  if (listValue.empty()) listValue = listValueSpin;
}

void SpinManager::Init(const Params& params) {
  BaseUIMenu::Init(params);
  UserInfoPanel::Open(world(), UserInfoPanel::kBoth);
  isStarted = false;
  justFreeSpin = false;
  paid_ = true;
  CheckCooldown();
  if (engine::GameObject* g = che.Get()) g->SetActive(false);
  if (engine::GameObject* g = lisBtn.Get()) g->SetActive(true);
  // Each label shows what its sector pays: the special sectors pay coins, so they read as such.
  for (size_t i = 0; i < listItemSpin.size() && i < listType.size() && i < listValue.size(); ++i)
    if (ItemSpin* item = listItemSpin[i].Get())
      item->SetData(listType[i] == 1 ? diamon : coin, "+" + std::to_string(SectorAmount(i)), true);
  if (GameData* data = GameData::I()) startAngle = data->StartAngleSpin();
  if (engine::Transform* wheel = Circle.Get()) wheel->SetLocalRotation(startAngle);
}

// A turning wheel or an open prize panel is left alone, because CheckCooldown hides the panel. The
// countdown only subtracts the seconds it has waited, so the remaining time is measured afresh
// here.
void SpinManager::OnApplicationFocus(bool focused) {
  // Back from another app: the clock may have moved on a lot.
  if (focused && isOpen() && !isStarted && !(RewardPanel.Get() && RewardPanel.Get()->activeSelf()))
    CheckCooldown();
}

void SpinManager::SetLabel(const std::string& text) {
  if (engine::Text* t = txtNumberSpin.Get()) t->SetText(text);
}

// Shows one spin button and hides the other. With false the label is left alone, so the caller has
// to set it.
void SpinManager::ShowFreeSpin(bool free) {
  if (engine::Button* b = btnSpin.Get()) b->gameObject().SetActive(free);
  if (engine::Button* b = btnSpinAds.Get()) b->gameObject().SetActive(!free);
  if (free) SetLabel(kReady);
}

// Hours are not wrapped into days: 86400 gives "24:00:00" and 360000 gives "100:00:00". Negative
// input counts as 0.
std::string SpinManager::FormatRemaining(long long seconds) {
  seconds = std::max(0LL, seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

void SpinManager::CheckCooldown() {
  if (engine::GameObject* g = RewardPanel.Get()) g->SetActive(false);
  StopRoutine("Countdown");
  GameData* data = GameData::I();
  const std::string last = data ? data->TimeSpin() : std::string();
  // No recorded spin means the free one is available even without network time, so this test comes
  // before the network check.
  if (last.empty()) {
    ShowFreeSpin(true);
    return;
  }
  if (!WorldTimeAPI::IsTimeLoaded(world())) {
    // A recorded spin cannot be timed without network time: only the advertisement spin.
    ShowFreeSpin(false);
    SetLabel(kNoInternet);
    return;
  }
  auto now = RewardClock::Instance().Now();
  auto at = RewardClock::FromIso(last);
  if (!at) {
    engine::Debug::LogError("Lucky spin: the last free spin's time \"" + last +
                            "\" cannot be read; counting from now");
    // Stored back as well, so that the next check has a readable record; the player waits one full
    // cooldown from now.
    at = now;
    if (data) data->SetTimeSpin(RewardClock::ToIso(now));
  }
  // The default 24 hours make 86400 seconds. A spin 82675 seconds ago leaves 3725, shown as
  // "01:02:05".
  long long cooldown = static_cast<long long>(timeResetSpin) * 3600;
  long long since = std::chrono::duration_cast<std::chrono::seconds>(now - *at).count();
  // The reward clock never runs below a recorded spin, so `since` is not negative; the cap
  // keeps a record from a clock that was once ahead from stretching the wait.
  timeRemaining = std::clamp(cooldown - since, 0LL, cooldown);
  if (timeRemaining <= 1) {
    ShowFreeSpin(true);
    return;
  }
  ShowFreeSpin(false);
  StartCountdown();
}

void SpinManager::StartCountdown() {
  // CheckViewObjSpin calls this directly, and an older countdown still running would also lower
  // timeRemaining each second.
  StopRoutine("Countdown");
  StartRoutine("Countdown", Countdown(*this, [this] {
                 if (timeRemaining <= 1) {
                   ShowFreeSpin(true);
                   return;
                 }
                 SetLabel(FormatRemaining(timeRemaining));
               }));
}

// The default weights 30, 2, 27, 5, 20, 3, 10 and 3 add up to 100, matching the 0..99 roll that
// Spin passes, so each reads as a percentage.
int SpinManager::DrawSector(int roll) const {
  std::vector<float> weights(listPercentageSpin.begin(), listPercentageSpin.end());
  return WeightedDraw(weights, static_cast<float>(roll));
}

void SpinManager::StartSpinClick(bool ads) {
  if (isStarted || !paid_) return;
  if (ads) {
    API* api = API::Instance();
    if (!api) return;
    // The state is tested again when the advertisement ends, since the popup may have closed or
    // another spin begun by then. justFreeSpin stays false on this path, so the cooldown is not
    // restarted.
    engine::Ref<SpinManager> self(this);
    api->ShowReward(
        [self](bool done) {
          SpinManager* me = self.Get();
          if (done && me && me->isOpen() && !me->isStarted && me->paid_) me->Spin();
        },
        AnalyticID::RewardPlaceID::SpinAds);
    return;
  }
  engine::Button* free = btnSpin.Get();
  // The button's visibility decides whether a free spin is allowed, so a direct call to this
  // handler gets none during the cooldown. Hiding it uses up the offer; the time is recorded
  // later, in CheckViewObjSpin, once the prize is paid.
  if (!free || !free->gameObject().activeSelf()) return;  // no free spin is on offer
  free->gameObject().SetActive(false);
  justFreeSpin = true;
  Spin();
  if (GameData* data = GameData::I()) data->SetNumberSpin(data->NumberSpin() + 1);
}

void SpinManager::Spin(int sector, int offset) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("spinSFX");
  currentLerpRotationTime = 0;
  if (engine::GameObject* g = che.Get()) g->SetActive(true);
  // A negative sector draws both values and ignores the offset passed in. The closest default
  // centres are 34 degrees apart (258 and 292), so an offset of at most 12 keeps the stop nearest
  // to its own sector.
  if (sector < 0) {
    sector = DrawSector(world().random().Range(0, 100));
    offset = world().random().Range(-kAngleSpread, kAngleSpread);
  }
  index = std::clamp(sector, 0, static_cast<int>(sectorsAngles.size()) - 1);
  // Sector 2 with offset 5 gives a = 117 and, with 8 full circles, finalAngle = -(117 + 2880) =
  // -2997.
  float a = sectorsAngles[static_cast<size_t>(index)] + static_cast<float>(offset);
  finalAngle = -(a + static_cast<float>(fullCircles) * 360.0f);
  // The turn starts from startAngle, the rest angle folded into one turn: the wheel shows the
  // same face there as at its last final angle, so it never visibly jumps.
  isStarted = true;
  paid_ = false;
}

void SpinManager::Update() {
  BaseUIMenu::Update();
  if (!isStarted) return;
  currentLerpRotationTime += time().unscaledDeltaTime;
  float t = std::min(currentLerpRotationTime, kSpinSeconds) / kSpinSeconds;
  // Smoothstep of the fifth order: starts and ends at rest, no jerk at either end.
  float ease = t * t * t * (t * (6 * t - 15) + 10);
  float angle = startAngle + (finalAngle - startAngle) * ease;
  engine::Transform* wheel = Circle.Get();
  if (wheel) wheel->SetLocalRotation(angle);
  // The turn ends once ten seconds have passed, or sooner if rounding has already brought the
  // angle to finalAngle.
  if (currentLerpRotationTime <= kSpinSeconds && angle != finalAngle) return;
  isStarted = false;
  // fmod keeps the sign, so -2997 becomes -117. The folded angle is stored so that the next
  // showing starts on the same face.
  startAngle = std::fmod(finalAngle, 360.0f);
  if (GameData* data = GameData::I()) data->SetStartAngleSpin(startAngle);
  if (wheel) wheel->SetLocalRotation(finalAngle);
  StartRoutine("Prize", AfterRealSeconds(kPrizeDelaySeconds, [this] { ShowPrize(); }));
}

bool SpinManager::PrizeIsDiamonds() const {
  return static_cast<size_t>(index) < listType.size() && listType[static_cast<size_t>(index)] == 1;
}

int SpinManager::SectorAmount(size_t i) const {
  // Positions beyond a list count as kind 0 or amount 0. With the defaults, sector 1 has kind 2
  // and pays 800 coins rather than its listed 1, while sector 3 has kind 1 and pays 2 diamonds.
  int kind = i < listType.size() ? listType[i] : 0;
  if (kind == 2 || kind == 3) return coinOnUnlockedSkin;
  return i < listValue.size() ? listValue[i] : 0;
}

int SpinManager::PrizeAmount() const { return SectorAmount(static_cast<size_t>(index)); }

void SpinManager::ShowPrize() {
  if (engine::GameObject* g = che.Get()) g->SetActive(false);
  if (engine::GameObject* g = lisBtn.Get()) g->SetActive(false);
  if (engine::Image* icon = imgReward.Get()) icon->sprite = PrizeIsDiamonds() ? diamon : coin;
  if (engine::Text* t = txtReward.Get()) t->SetText("+" + std::to_string(PrizeAmount()));
  if (engine::GameObject* g = RewardPanel.Get()) g->SetActive(true);
  if (engine::GameObject* g = getSkinBtn.Get()) g->SetActive(false);
  if (engine::Button* b = x2Btn.Get()) {
    b->gameObject().SetActive(true);
    b->interactable = true;
  }
  // Taking the single prize is offered three seconds after doubling it. CheckViewObjSpin stops the
  // routine, so the button does not appear late when the prize was taken first.
  if (engine::Button* b = nothanksBtn.Get()) b->gameObject().SetActive(false);
  engine::Ref<engine::Button> later(nothanksBtn);
  StartRoutine("NoThanks", AfterRealSeconds(kNoThanksAfterSeconds, [later] {
                 if (engine::Button* b = later.Get()) b->gameObject().SetActive(true);
               }));
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("SuccessReward");
}

void SpinManager::Pay(int factor) {
  if (paid_) return;
  paid_ = true;
  int amount = PrizeAmount() * factor;
  const engine::Transform* from = imgReward.Get() ? &imgReward.Get()->transform() : nullptr;
  if (PrizeIsDiamonds())
    UserInfoPanel::AddDiamondTo(world(), amount, from);
  else
    UserInfoPanel::AddGoldTo(world(), amount, from);
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateData);
}

void SpinManager::GetRewardClick() {
  if (paid_ || isStarted) return;
  Pay(1);
  CheckViewObjSpin();
}

void SpinManager::GetX2RewardClick() {
  API* api = API::Instance();
  if (!api || paid_ || isStarted) return;
  engine::Ref<SpinManager> self(this);
  api->ShowReward(
      [self](bool done) {
        SpinManager* me = self.Get();
        // Closing the popup during the advertisement pays the single prize in OnClosed, which sets
        // paid_, so that prize is not paid again here.
        if (!done || !me || me->paid_) return;
        me->Pay(2);
        me->CheckViewObjSpin();
      },
      AnalyticID::RewardPlaceID::SpinAds);
}

void SpinManager::CheckViewObjSpin() {
  StopRoutine("NoThanks");
  if (engine::GameObject* g = RewardPanel.Get()) g->SetActive(false);
  if (engine::GameObject* g = lisBtn.Get()) g->SetActive(true);
  if (!justFreeSpin) {
    // After an advertisement spin the wheel offers what the cooldown allows (a free spin that
    // was waiting is still there).
    CheckCooldown();
    return;
  }
  // Only a free spin gets this far. Its cooldown runs from this moment, when the prize is taken,
  // not from the start of the spin, so timeRemaining is simply the full length.
  justFreeSpin = false;
  RewardClock& clock = RewardClock::Instance();
  if (GameData* data = GameData::I()) data->SetTimeSpin(RewardClock::ToIso(clock.Now()));
  clock.Commit();
  timeRemaining = static_cast<long long>(timeResetSpin) * 3600;
  ShowFreeSpin(false);
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateData);
  if (WorldTimeAPI::IsTimeLoaded(world()))
    StartCountdown();
  else
    SetLabel(kNoInternet);
}

void SpinManager::CloseClick() {
  // The wheel and the prize panel run to their end first: closing is offered on the wheel.
  if (isStarted || !paid_) return;
  if (isOpen()) Pop();
}

void SpinManager::OnClosed() {
  // Closed some other way (the back key, a level loading under it) mid-spin or with the prize
  // on show: the prize is paid and a free spin's cooldown starts, so closing can neither lose
  // a prize nor re-roll a free spin.
  if (isStarted || !paid_) {
    if (isStarted) {
      isStarted = false;
      startAngle = std::fmod(finalAngle, 360.0f);
      if (GameData* data = GameData::I()) data->SetStartAngleSpin(startAngle);
    }
    Pay(1);
    CheckViewObjSpin();
  }
  // This has to come last, because CheckViewObjSpin may just have started a countdown. It also
  // drops a pending Prize or NoThanks routine, which would otherwise act on the closed popup.
  StopAllRoutines();
}

}  // namespace game::rewards
