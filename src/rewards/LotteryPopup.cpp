/*
 * Runs a showing of the box lottery, from choosing the best-prize skin to handing over to the win
 * popup. Init picks the skin, freezes the boxes and schedules ResetShowing, which closes them
 * again and gives each its free or advertisement control. A press leads to SetOpenBoxReward,
 * directly for a free box and after a completed advertisement otherwise; it settles the prize,
 * while the box itself shows and pays it. Delayed steps run as named routines, and an older one is
 * stopped before its successor starts.
 */
#include "rewards/LotteryPopup.h"

#include <algorithm>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "rewards/AfterRealSeconds.h"
#include "rewards/WeightedDraw.h"
#include "shell/API.h"
#include "shell/CanvasManager.h"
#include "shell/GameData.h"
#include "shell/RemoteConfigStore.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"

namespace game::rewards {

namespace {

// Used only when the best prize is forced; an ordinary draw recognises a skin row by its type
// instead.
constexpr size_t kSkinEntry = 2;  // the prize table's skin row

}  // namespace

// Run as a check from Reflect. It returns the first problem found, with a path to the faulty entry
// such as "listItemLotteryConfigs/1/rate", or nullopt when the table fits the draw code.
std::optional<engine::FieldProblem> LotteryPopup::PrizeTableProblem() const {
  const auto& table = listItemLotteryConfigs;
  // SetOpenBoxReward addresses rows 0 and 2 by fixed index, hence the minimum of three.
  if (table.size() < 3)
    return engine::FieldProblem{"listItemLotteryConfigs",
                                "needs at least 3 prizes (0 the fallback coins, 2 the skin); has " +
                                    std::to_string(table.size())};
  if (table[0].typeItemLottery != TypeItemLottery::COIN)
    return engine::FieldProblem{"listItemLotteryConfigs/0/typeItemLottery",
                                "the first prize is the fallback and must be COIN"};
  for (size_t i = 0; i < table.size(); ++i) {
    std::string at = "listItemLotteryConfigs/" + std::to_string(i);
    if (table[i].rate < 0) return engine::FieldProblem{at + "/rate", "a rate cannot be negative"};
    // This holds for skin rows too, although their amount is replaced by the skin id when they
    // pay.
    if (table[i].valueReward.empty())
      return engine::FieldProblem{at + "/valueReward", "needs at least one amount to draw from"};
  }
  // The two lists are parallel: ComputeBestPrize uses a skin's position in skinList to find its
  // picture.
  if (sprites.size() != skinList.size())
    return engine::FieldProblem{"sprites", "needs one picture per entry of skinList (" +
                                               std::to_string(skinList.size()) + ")"};
  return std::nullopt;
}

bool LotteryPopup::CheckReferences(std::string& field, std::string& message) const {
  message = "the lottery needs this control";
  if (!closeButton.Get()) {
    field = "closeButton";
    return false;
  }
  if (!bestPrizeImageDisplayCharacter.Get()) {
    field = "bestPrizeImageDisplayCharacter";
    return false;
  }
  if (listLottery.empty()) {
    field = "listLottery";
    message = "the lottery needs its boxes";
    return false;
  }
  // The index goes into the field name, so a bad third box is reported as "listLottery/2".
  for (size_t i = 0; i < listLottery.size(); ++i)
    if (!listLottery[i].Get()) {
      field = "listLottery/" + std::to_string(i);
      message = "not a lottery box";
      return false;
    }
  return true;
}

void LotteryPopup::Awake() {
  BaseUIMenu::Awake();
  if (engine::Button* close = closeButton.Get())
    close->onClick.AddListener([this] { CloseButtonClick(); }, *this);
  for (auto& ref : listLottery) {
    LotterySlotController* box = ref.Get();
    if (!box) continue;
    // The listeners keep a Ref instead of the raw box pointer and resolve it on each press, doing
    // nothing if it no longer yields a box.
    engine::Ref<LotterySlotController> boxRef(box);
    if (engine::Button* b = box->openNormalButton.Get())
      b->onClick.AddListener(
          [this, boxRef] {
            if (LotterySlotController* bx = boxRef.Get()) OpenFree(*bx);
          },
          *this);
    if (engine::Button* b = box->openWithAdsButton.Get())
      b->onClick.AddListener(
          [this, boxRef] {
            if (LotterySlotController* bx = boxRef.Get()) OpenWithAds(*bx);
          },
          *this);
  }
}

void LotteryPopup::Init(const Params& params) {
  BaseUIMenu::Init(params);
  if (!started_) {
    // First showing: the close control appears only after a while, so the boxes get a look.
    started_ = true;
    HideCloseFor(kFirstCloseRevealSeconds);
  }
  ComputeBestPrize();
  UserInfoPanel::Open(world(), UserInfoPanel::kBoth);
  // Until the reset the boxes take no presses.
  for (auto& ref : listLottery)
    if (LotterySlotController* box = ref.Get())
      for (engine::Button* b : {box->openNormalButton.Get(), box->openWithAdsButton.Get()})
        if (b) b->interactable = false;
  // Stopping a pending reset first means that showing the popup again within the second does not
  // leave two resets queued.
  StopRoutine("Reset");
  StartRoutine("Reset", AfterRealSeconds(kResetSeconds, [this] { ResetShowing(); }));
}

// Prepares the popup for a new round. The turn counter starts again at zero, but the advertisement
// count held by GameData is left alone, so progress towards the guaranteed prize carries over.
void LotteryPopup::ResetShowing() {
  isClose = false;
  // Timers left from before the reset could otherwise reveal the close control or close the popup
  // in the middle of the new round.
  StopRoutine("ShowClose");
  StopRoutine("SelfClose");
  if (engine::Button* close = closeButton.Get()) {
    close->gameObject().SetActive(false);
    close->interactable = true;
  }
  currentOpenRewardTurn = 0;
  const RemoteConfigStore* config = RemoteConfigStore::Instance();
  // Without a remote config the first box is free.
  bool freeFirst = !config || config->lotteryConfig.FreeLotteryFirstOpen;
  for (size_t i = 0; i < listLottery.size(); ++i) {
    LotterySlotController* box = listLottery[i].Get();
    // The delay grows by 0.08 s per index: box 0 starts at once, box 2 after 0.16 s. A missing box
    // keeps its gap.
    if (!box) continue;
    // The boxes pop in one after another, in reading order.
    box->ResetBox(kAppearStagger * static_cast<float>(i));
    if (freeFirst)
      box->ShowFreeControl();
    else
      box->ShowAdsControl();
  }
  // In the free-first case no timer is started here; the close control stays hidden until OpenFree
  // starts one.
  if (!freeFirst) HideCloseFor(kCloseRevealSeconds);
}

// Picks at random among the skins of skinList the player does not own yet. SetOpenBoxReward later
// treats an empty available list as "no skin to give", so the list and idSkinBestPrize must change
// together.
void LotteryPopup::ComputeBestPrize() {
  const UserConfig& user = UserConfig::Instance();
  listIdSkinBestPrizeAvailable.clear();
  for (int id : skinList)
    if (!user.CheckSkinUnlock(id)) listIdSkinBestPrizeAvailable.push_back(id);
  engine::Image* picture = bestPrizeImageDisplayCharacter.Get();
  if (listIdSkinBestPrizeAvailable.empty()) {
    idSkinBestPrize = -1;
    if (picture) picture->gameObject().SetActive(false);
    return;
  }
  int pick = world().random().Range(0, static_cast<int>(listIdSkinBestPrizeAvailable.size()));
  idSkinBestPrize = listIdSkinBestPrizeAvailable[static_cast<size_t>(pick)];
  // The picture follows the position in the full skinList, not in the filtered list. With skinList
  // {4, 7, 9} and 4 owned, the available list is {7, 9}; pick 1 gives skin 9, whose picture is
  // sprites[2].
  auto at = std::find(skinList.begin(), skinList.end(), idSkinBestPrize) - skinList.begin();
  if (picture) {
    picture->gameObject().SetActive(true);
    if (static_cast<size_t>(at) < sprites.size())
      picture->sprite = sprites[static_cast<size_t>(at)];
  }
}

// Hides the close control and shows it again after the given real seconds. Each call replaces the
// previous timer, so the latest call decides when the control returns.
void LotteryPopup::HideCloseFor(float seconds) {
  engine::Button* close = closeButton.Get();
  if (!close) return;
  close->gameObject().SetActive(false);
  StopRoutine("ShowClose");
  engine::Ref<engine::Button> ref(close);
  StartRoutine("ShowClose", AfterRealSeconds(seconds, [ref] {
                 if (engine::Button* b = ref.Get()) b->gameObject().SetActive(true);
               }));
}

void LotteryPopup::OpenFree(LotterySlotController& box) {
  if (isClose || box.isOpen) return;
  SetOpenBoxReward(box, false);
  HideCloseFor(kCloseRevealSeconds);
  // SetOpenBoxReward has already raised the counter, so 1 means this was the first opening; the
  // boxes still closed then change to their advertisement control.
  if (currentOpenRewardTurn == 1)
    for (auto& ref : listLottery)
      if (LotterySlotController* other = ref.Get(); other && !other->isOpen) other->SwitchToAds();
}

void LotteryPopup::OpenWithAds(LotterySlotController& box) {
  API* api = API::Instance();
  if (!api || isClose || box.isOpen) return;
  engine::Ref<LotteryPopup> self(this);
  engine::Ref<LotterySlotController> boxRef(&box);
  // The result arrives later, when the popup may have closed or the box may have been opened. The
  // callback therefore resolves both Refs and repeats the checks before paying, and an unfinished
  // advertisement pays nothing.
  api->ShowReward(
      [self, boxRef](bool done) {
        LotteryPopup* me = self.Get();
        LotterySlotController* bx = boxRef.Get();
        if (!done || !me || !bx || !me->isOpen() || me->isClose || bx->isOpen) return;
        me->SetOpenBoxReward(*bx, true);
      },
      AnalyticID::RewardPlaceID::LotteryOpenBoxAds);
}

int LotteryPopup::DrawEntry(float roll) const {
  // The weights are copied in row order, so the result of WeightedDraw can serve as an index into
  // the prize table.
  std::vector<float> rates;
  rates.reserve(listItemLotteryConfigs.size());
  for (const ItemLotteryConfig& c : listItemLotteryConfigs) rates.push_back(c.rate);
  return WeightedDraw(rates, roll);
}

// Once the turn limit is reached, blocks the close control and closes the popup after 2.5 s, which
// leaves time to see the last prize.
void LotteryPopup::AllOpenedTest() {
  if (currentOpenRewardTurn < maxOpenRewardTurn) return;
  engine::Button* close = closeButton.Get();
  if (close) close->interactable = false;
  StopRoutine("SelfClose");
  engine::Ref<engine::Button> ref(close);
  StartRoutine("SelfClose", AfterRealSeconds(kSelfCloseSeconds, [this, ref] {
                 // Pressing is enabled again before closing because the same control serves the
                 // next showing.
                 if (engine::Button* b = ref.Get()) b->interactable = true;
                 CloseButtonClick();
               }));
}

// Counts the opening, then picks the prize in order of priority: the guaranteed skin for
// advertisement openings, then the weighted draw, with row 0 as fallback when a skin is drawn but
// none is left.
void LotteryPopup::SetOpenBoxReward(LotterySlotController& box, bool isAds, float roll) {
  if (box.isOpen || listItemLotteryConfigs.empty()) return;
  ++currentOpenRewardTurn;
  if (isAds) {
    GameData* data = GameData::Instance();
    const RemoteConfigStore* config = RemoteConfigStore::Instance();
    int maxAds = config ? config->lotteryConfig.MaxCountAdsRewardSkin : 3;
    int count = data ? data->CountRewardLottery() : 0;
    // The count stops at the maximum. With a maximum of 3 and a stored 2, this opening makes it 3
    // and earns the best prize, after which 0 is stored. Without GameData the count starts from 0
    // at each opening.
    if (count < maxAds) ++count;
    if (data) data->SetCountRewardLottery(count);
    // Must run before the best prize sets the turn counter back to 0, or the last opening would no
    // longer be recognised and the popup would not close itself.
    AllOpenedTest();
    bool bestPrize = currentOpenRewardTurn == maxOpenRewardTurn || count >= maxAds;
    if (bestPrize) {
      currentOpenRewardTurn = 0;
      if (data) data->SetCountRewardLottery(0);
    }
    if (bestPrize && !listIdSkinBestPrizeAvailable.empty() &&
        listItemLotteryConfigs.size() > kSkinEntry) {
      box.OpenBox(listItemLotteryConfigs[kSkinEntry].typeItemLottery, idSkinBestPrize);
      listIdSkinBestPrizeAvailable.clear();
      return;
    }
  } else {
    AllOpenedTest();
  }
  if (roll < 0) roll = world().random().Range(0.0f, 1.0f);
  size_t entry = static_cast<size_t>(DrawEntry(roll));
  if (listItemLotteryConfigs[entry].typeItemLottery == TypeItemLottery::SKIN) {
    if (!listIdSkinBestPrizeAvailable.empty()) {
      box.OpenBox(TypeItemLottery::SKIN, idSkinBestPrize);
      // Once won, the best prize is owned: a second skin draw must not pay it again.
      listIdSkinBestPrizeAvailable.clear();
      return;
    }
    // Row 0 is required to be COIN by the table check, so a skin draw with nothing left to win
    // turns into coins.
    entry = 0;
  }
  const std::vector<int>& values = listItemLotteryConfigs[entry].valueReward;
  int value =
      values.empty()
          ? 0
          : values[static_cast<size_t>(world().random().Range(0, static_cast<int>(values.size())))];
  box.OpenBox(listItemLotteryConfigs[entry].typeItemLottery, value);
}

// Leaves for the win popup. isClose makes this happen once per round, whether it comes from the
// button or from the self-close timer, and also stops further openings.
void LotteryPopup::CloseButtonClick() {
  if (isClose) return;
  isClose = true;
  if (UserInfoPanel* bar = UserInfoPanel::Instance(); bar && bar->isOpen()) bar->Pop();
  UserConfig& user = UserConfig::Instance();
  // True when the level played lies below the best one reached, for example level 5 with a best of
  // 8; it is passed on to the win popup.
  bool replay = user.LevelPlay() < user.BestLevelPlay();
  CanvasManager* canvas = CanvasManager::Instance();
  if (isOpen()) Pop();
  if (canvas) canvas->Init(canvas->folder(), "Popups/WinPopup", {replay, false});
}

// Cancels a pending reset, close reveal or self-close, so that none of them acts on a closed
// popup.
void LotteryPopup::OnClosed() { StopAllRoutines(); }

}  // namespace game::rewards
