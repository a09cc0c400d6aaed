#include "CampaignRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "ContactSheet.h"
#include "decor/AreaDecorManager.h"
#include "decor/DecorCityManager.h"
#include "decor/DecorItem.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/WorldSingleton.h"
#include "engine/input/Input.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "rewards/LotteryPopup.h"
#include "rewards/LotterySlotController.h"
#include "shell/BaseUIMenu.h"
#include "shell/CanvasManager.h"
#include "shell/ComingSoonPanel.h"
#include "shell/GameManager.h"
#include "shell/LevelChoice.h"
#include "shell/LevelEntry.h"
#include "shell/LoadLevel.h"
#include "shell/RemoteConfigStore.h"
#include "shell/RewardClock.h"
#include "shell/UserConfig.h"
#include "shell/eModeGame.h"
#include "ui/WinPopup.h"

namespace campaign_run {

namespace {

using levelcheck::HeadlessGame;

constexpr double kReadySeconds = 40;   // from a scene change or a start-up to a level in play
constexpr double kMoveOnSeconds = 90;  // from a result to the next level in play
constexpr double kFadeSeconds = 1.2;   // a scene's fade-in, over before the sheet's picture
// The win popup offers the daily reward from this campaign position on.
constexpr int kFirstDailyLevelPlay = 6;
constexpr double kReadSeconds = 1.0;  // a popup button shows this long before it is pressed
constexpr int kRacing = static_cast<int>(game::eModeGame::Racing);
constexpr int kMap = static_cast<int>(game::eModeGame::Map);

// The stored values the rules move, read after every level.
struct Progress {
  int levelPlay = 0, best = 0, unlocked = 0;
  int balloon = 0, escape = 0, pinPull = 0, racing = 0;
  int coin = 0, diamond = 0, key = 0, skinProgress = 0;

  static Progress Read() {
    const auto& u = game::UserConfig::Instance();
    return {u.LevelPlay(),   u.BestLevelPlay(), u.LevelPlayUnlocked(),
            u.LevelBrevik(), u.LevelEscape(),   u.LevelPullThePin(),
            u.LevelRacing(), u.Coin(),          u.Diamond(),
            u.Key(),         u.SkinProgress()};
  }
  int Counter(int mode) const {
    switch (static_cast<game::eModeGame>(mode)) {
      case game::eModeGame::Brevik:
        return balloon;
      case game::eModeGame::Tunnelix:
        return escape;
      case game::eModeGame::PullThePin:
        return pinPull;
      case game::eModeGame::Racing:
        return racing;
      default:
        return 0;
    }
  }
};

const levelcheck::ModeCheck* ModeOf(int mode) {
  for (const auto& m : levelcheck::Modes())
    if (m.mode == mode) return &m;
  return nullptr;
}

// Which button takes the player on from each popup, in order of preference; a popup not
// listed (or a stand-in for one not built yet) is left by the first of kAnyPopup it shows.
const std::map<std::string, std::vector<std::string>> kMoveOn = {
    {"WinPopup", {"NextBtn", "HomeBtn"}},  // home once the last entry is won
    {"LotteryPopup", {"NextButton", "OkButton", "CloseButton"}},
    {"NoticePopup", {"OkButton", "CloseButton"}},
    {"SkinRewardPopup", {"NoThankBtn"}},
    {"RevivePopup", {"NoThanksBtn"}},
    {"LosePopup", {"RetryBtn", "ContinueBtn"}},
    {"ReviewPopup", {"NoButton", "CloseButton"}},
    {"ConsentPopup", {"OkButton"}},
};
const std::vector<std::string> kAnyPopup = {"NextButton", "NextBtn",     "OkButton",
                                            "CollectBtn", "ClaimButton", "CloseButton",
                                            "NoThankBtn", "BackBtn",     "ContinueBtn"};

engine::Button* ShownButton(engine::GameObject& root, const std::string& name) {
  for (auto* b : root.GetComponentsInChildren<engine::Button>())
    if (b->gameObject().name() == name && b->gameObject().activeInHierarchy() && b->interactable)
      return b;
  return nullptr;
}

// A finger down and up on a button's middle, as the player's touch arrives.
void Press(HeadlessGame& game, engine::Button& button) {
  auto* rt = button.GetComponent<engine::RectTransform>();
  auto* input = game.world().Get<engine::Input>();
  if (!rt || !input) return;
  engine::Vec2 at = rt->ScreenCenter();
  input->QueuePointerDown(0, at);
  game.world().StepHeadless();
  input->QueuePointerUp(0, at);
  game.world().StepHeadless();
}

// The level events of the analytics file, in order.
std::vector<std::string> LevelEvents(const std::string& folder) {
  std::vector<std::string> out;
  std::ifstream in(std::filesystem::path(folder) / engine::JsonLinesAnalytics::kFileName);
  std::string line;
  while (std::getline(in, line)) {
    auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) continue;
    std::string name = json.value("event", std::string());
    if (name.starts_with("lv_") || name.starts_with("race_")) out.push_back(name);
  }
  return out;
}

std::string FreshFolder() {
  auto base = std::filesystem::temp_directory_path();
  for (int i = 0;; ++i) {
    auto p = base / ("campaign-run-" + std::to_string(std::rand()) + "-" + std::to_string(i));
    std::error_code ec;
    if (std::filesystem::create_directory(p, ec)) return p.string();
  }
}

// What the player paid in the city: decorations cost coins or diamonds.
struct Paid {
  int coins = 0, diamonds = 0;
  // Adds what a press took, from the balances just before it.
  void Add(int coinsBefore, int diamondsBefore) {
    coins += coinsBefore - game::UserConfig::Instance().Coin();
    diamonds += diamondsBefore - game::UserConfig::Instance().Diamond();
  }
  Paid Since(const Paid& earlier) const {
    return {coins - earlier.coins, diamonds - earlier.diamonds};
  }
};

class Runner {
 public:
  explicit Runner(const RunOptions& o) : o_(o) {}

  RunResult Go() {
    std::string error;
    if (!campaign_.Load(o_.check, error)) return Fail("the campaign: " + error), result_;
    fresh_ = o_.folder.empty();
    folder_ = fresh_ ? FreshFolder() : o_.folder;
    Launch();
    int length = static_cast<int>(campaign_.lv.size());
    while (!fatal_ && game_) {
      const auto& user = game::UserConfig::Instance();
      if (user.LevelPlay() > length) break;
      if (o_.entries > 0 && result_.entriesWon >= o_.entries) break;
      if (!PlayPosition()) {
        fatal_ = true;
        break;
      }
    }
    if (!fatal_ && game_) CheckAnalytics();
    if (!fatal_ && game_ && fresh_) CheckDailyReward();  // a kept folder may have claimed today
    if (!fatal_ && game_ && game::UserConfig::Instance().LevelPlay() > length) DescribeEnd();
    result_.skipped = skipped_;
    Close();
    if (fresh_) {
      std::error_code ec;
      std::filesystem::remove_all(folder_, ec);
    }
    return result_;
  }

 private:
  void Log(const std::string& line) {
    if (o_.log) o_.log(line);
  }
  void Fail(const std::string& line) {
    result_.errors.push_back(line);
    Log("ERROR " + line);
  }
  engine::World& world() { return game_->world(); }
  void Close() {
    scope_.reset();
    game_.reset();
  }

  void Launch() {
    Close();
    game_ = std::make_unique<HeadlessGame>(o_.check, folder_);
    scope_ = std::make_unique<engine::WorldScope>(game_->world());
    ++result_.launches;
    if (result_.launches == 1) firstDay_ = Today();
    if (!game_->started()) Fail("launch " + std::to_string(result_.launches) + " did not start");
    // The progress store loads once the remote configuration is in (or given up on).
    if (!game_->RunUntil(kReadySeconds, [] { return game::UserConfig::Instance().configLoaded; }))
      Fail("launch " + std::to_string(result_.launches) + ": the progress store never loaded");
    Log("launch " + std::to_string(result_.launches) + " at LevelPlay " +
        std::to_string(game::UserConfig::Instance().LevelPlay()));
  }

  std::string Name(int levelPlay) const {
    if (levelPlay < 1 || levelPlay > static_cast<int>(campaign_.lv.size()))
      return "LevelPlay " + std::to_string(levelPlay);
    return "entry " + std::to_string(levelPlay) + " \"" +
           campaign_.lv[static_cast<size_t>(levelPlay - 1)] + "\"";
  }

  std::optional<game::LevelChoice> Expected(std::string& error) const {
    const auto& u = game::UserConfig::Instance();
    return game::LevelChoice::Choose(campaign_.lv, u.LevelPlay(), u.LevelRacing(),
                                     campaign_.modeRacingOn, &error);
  }

  // Runs until the level the campaign position leads to is in play; false (with an error)
  // when it does not come.
  bool WaitForLevel(const game::LevelChoice& choice, const std::string& who) {
    const levelcheck::ModeCheck* mode = ModeOf(choice.mode);
    if (!mode || !mode->ready)
      return Fail(who + ": no mode check plays mode " + std::to_string(choice.mode)), false;
    bool placed = game_->RunUntil(kReadySeconds, [&] {
      return world().scenes().activeSceneIndex() == choice.mode && mode->ready();
    });
    auto* loader = game::LoadLevel::Instance();
    if (!placed)
      return Fail(who + ": " + game::LoadLevel::LevelPath(choice.mode, choice.level) +
                  " did not come into play in scene " + std::to_string(choice.mode) +
                  " (the game is in scene " + std::to_string(world().scenes().activeSceneIndex()) +
                  ")" + (loader && !loader->lastError().empty() ? ": " + loader->lastError() : "")),
             false;
    std::string name = loader && loader->currentLevel ? loader->currentLevel->name() : "";
    std::string want = "Level_" + std::to_string(choice.level);
    if (name != want) return Fail(who + ": placed \"" + name + "\", not " + want), false;
    return true;
  }

  std::string Recorded(int mode, int level, const char* field) {
    auto json = world().resources().ReadJson(game::LoadLevel::LevelPath(mode, level));
    return json ? json.value().value(field, std::string()) : std::string();
  }

  static bool IsPopup(const game::BaseUIMenu& menu) {
    return menu.identifier().starts_with("Popups/") || menu.identifier() == "MainUI/GiftBoxMenu";
  }
  // The popup nearest the top of the screen stack (the currency bar may sit above it).
  game::BaseUIMenu* TopPopup() {
    auto* canvas = game::CanvasManager::Instance();
    if (!canvas) return nullptr;
    auto open = canvas->OpenMenus();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (IsPopup(**it)) return *it;
    return nullptr;
  }
  bool TopIsPopup() { return TopPopup() != nullptr; }

  // A player reads a popup for a moment before pressing on: the button is pressed once it has
  // shown for kReadSeconds; returns `what` when pressed, empty while still reading.
  std::string PressAfterReading(engine::Button& button, const std::string& what) {
    double now = world().time().unscaledTime;
    auto at = shownSince_.emplace(&button, now).first;
    if (now - at->second < kReadSeconds) return {};
    shownSince_.clear();
    Press(*game_, button);
    result_.popups.push_back(what);
    return what;
  }

  // Presses whatever takes the player on from the top popup; returns what it pressed.
  std::string PressTopPopup() {
    game::BaseUIMenu* top = TopPopup();
    if (!top) return {};
    std::string name = top->gameObject().name();
    // The box lottery: the free box first, as a player would, then the way on.
    if (auto* lottery = dynamic_cast<game::rewards::LotteryPopup*>(top); lottery && !lotteryOpened_)
      for (auto& box : lottery->listLottery)
        if (auto* b = box ? box->openNormalButton.Get() : nullptr;
            b && b->gameObject().activeInHierarchy() && b->interactable)
          if (std::string pressed = PressAfterReading(*b, name + "/FreeBox"); !pressed.empty()) {
            lotteryOpened_ = true;
            return pressed;
          }
    auto listed = kMoveOn.find(name);
    const auto& order = listed != kMoveOn.end() ? listed->second : kAnyPopup;
    for (const auto& b : order) {
      if (engine::Button* button = ShownButton(top->gameObject(), b))
        return PressAfterReading(*button, name + "/" + b);
    }
    return {};
  }

  // After a result: presses the popups' buttons until the next level is in play. A city area
  // that opened on the way is visited by its notice's "GO TO CITY".
  bool MoveOn(const std::string& who, int loadsBefore) {
    bool visited = false;
    winShown_ = -1;
    lotteryOpened_ = false;
    double start = world().time().unscaledTime;
    while (world().time().unscaledTime - start < kMoveOnSeconds) {
      std::string error;
      auto choice = Expected(error);
      int scene = world().scenes().activeSceneIndex();
      // What the win popup offers, read while it is open.
      if (auto* canvas = game::CanvasManager::Instance())
        for (auto* menu : canvas->OpenMenus())
          if (auto* win = dynamic_cast<game::WinPopup*>(menu)) {
            // Coins picked up in the level are paid as they are taken (and shown again in the
            // popup's total); the balance when the popup opens is what its payment adds to.
            if (winShown_ < 0) coinsAtPopup_ = game::UserConfig::Instance().Coin();
            winShown_ = win->coinEarn;
          }
      // The end of the campaign: the last result's popups are pressed through like any other,
      // then DescribeEnd looks at where they left the player.
      bool finished = !choice && game::UserConfig::Instance().LevelPlay() >
                                     static_cast<int>(campaign_.lv.size());
      if (finished && world().scenes().loadCount() > loadsBefore && !TopIsPopup()) return true;
      if (choice && world().scenes().loadCount() > loadsBefore && scene == choice->mode)
        if (const auto* mode = ModeOf(choice->mode); mode && mode->ready && mode->ready())
          return true;
      // A notice over the city (an area just opened, a chest) is read and closed first.
      if (scene == kMap && TopIsPopup()) {
        std::string pressed = PressTopPopup();
        game_->Run(pressed.empty() ? 0.25 : 0.5);
        if (!pressed.empty()) continue;
      }
      if (scene == kMap) {
        if (!visited) ++result_.areaVisits;
        visited = true;
        VisitCity(who);
        continue;
      }
      std::string pressed = PressTopPopup();
      game_->Run(pressed.empty() ? 0.25 : 0.5);
    }
    auto* canvas = game::CanvasManager::Instance();
    auto* top = canvas ? canvas->Top() : nullptr;
    Fail(who + ": after the result no next level came in " + std::to_string(kMoveOnSeconds) +
         " s (scene " + std::to_string(world().scenes().activeSceneIndex()) + ", top screen " +
         (top ? "\"" + top->identifier() + "\"" : std::string("none")) + ")");
    return false;
  }

  // The city at an area opening: taps an empty slot of an open area (as a finger would, at
  // the slot on screen), buys the first decoration its panel offers, then leaves by the first
  // way out the screen shows (Home goes back to the campaign).
  void VisitCity(const std::string& who) {
    game_->Run(1.0);
    auto shownButtons = [&] {
      std::vector<engine::Button*> shown;
      for (auto* b : world().FindObjectsOfType<engine::Button>())
        if (b->gameObject().activeInHierarchy() && b->interactable) shown.push_back(b);
      return shown;
    };
    auto named = [&](const char* part) -> engine::Button* {
      for (auto* b : shownButtons())
        if (b->gameObject().name().find(part) != std::string::npos) return b;
      return nullptr;
    };
    if (!named("Buy")) TapEmptySlot();
    if (engine::Button* buy = named("Buy")) {
      int coins = game::UserConfig::Instance().Coin();
      int diamonds = game::UserConfig::Instance().Diamond();
      Press(*game_, *buy);
      game_->Run(1.0);
      Log(who + ": city: pressed " + buy->gameObject().name() + " (coins " + std::to_string(coins) +
          " -> " + std::to_string(game::UserConfig::Instance().Coin()) + ")");
      cityPaid_.Add(coins, diamonds);
    } else {
      std::string names;
      for (auto* b : shownButtons()) names += " " + b->gameObject().name();
      Log(who + ": city: nothing to buy shows;" + names);
    }
    // A star chest over the city is opened first (it pays coins, counted like a purchase);
    // only then do Home and the other ways out take a touch.
    for (const char* way :
         {"Open", "NoThanks", "Home", "Back", "Play", "Next", "Close", "Continue", "Skip"})
      if (engine::Button* b = named(way)) {
        int coins = game::UserConfig::Instance().Coin();
        int diamonds = game::UserConfig::Instance().Diamond();
        Press(*game_, *b);
        game_->Run(way == std::string("Open") ? 3.0 : 0.5);  // a chest's coins fly in first
        cityPaid_.Add(coins, diamonds);
        return;
      }
    auto shown = shownButtons();
    if (!shown.empty()) {
      Press(*game_, *shown.front());
      game_->Run(0.5);
      return;
    }
    Fail(who + ": the city shows no button to leave by");
  }

  // A tap on the first slot of an open area that has nothing built and lies on screen.
  void TapEmptySlot() {
    auto* city = game::decor::DecorCityManager::Instance();
    auto* camera = engine::Camera::Main(world());
    auto* input = world().Get<engine::Input>();
    if (!city || !camera || !input) return;
    const auto& user = game::UserConfig::Instance();
    engine::Vec2 screen = camera->ScreenSize();
    for (size_t a = 0; a < city->areaDecorManagers.size(); ++a) {
      if (a >= user.levelUnlockArea.size() || user.BestLevelPlay() < user.levelUnlockArea[a])
        continue;
      auto* area = city->areaDecorManagers[a].Get();
      if (!area) continue;
      for (auto& ref : area->decorItems) {
        auto* slot = ref.Get();
        if (!slot || slot->skinUsing >= 0) continue;
        engine::Vec2 at =
            camera->WorldToScreenPoint(slot->transform().position() + engine::Vec2{0, 0.5f});
        if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
        input->QueuePointerDown(0, at);
        world().StepHeadless();
        input->QueuePointerUp(0, at);
        game_->Run(1.0);
        return;
      }
    }
  }

  // Plays the campaign position once: the race or the entry it leads to, with a loss first
  // when one is due. False when the run cannot go on.
  bool PlayPosition() {
    std::string error;
    auto choice = Expected(error);
    const int n = game::UserConfig::Instance().LevelPlay();
    if (!choice) return Fail(Name(n) + ": " + error), false;
    bool race = choice->mode == kRacing;
    std::string who = race ? Name(n) + " race " + std::to_string(choice->level) : Name(n);
    if (!WaitForLevel(*choice, who)) return false;
    const levelcheck::ModeCheck* mode = ModeOf(choice->mode);
    if (!race && o_.lossEvery > 0 && n % o_.lossEvery == 0) lossDue_ = true;

    std::string losing = Recorded(choice->mode, choice->level, "losingPlay");
    if (lossDue_ && !race && !losing.empty()) {
      Progress before = Progress::Read();
      int loads = world().scenes().loadCount();
      levelcheck::PlayResult r = mode->play(*game_, choice->level, losing);
      if (!r.error.empty() || !r.lost)
        Fail(who + ": the losing play " + (r.error.empty() ? "did not lose" : r.error) +
             " (picture " + Picture("losing-" + std::to_string(n)) + ")");
      else
        Log(who + ": lost by the losing play after " + std::to_string(r.seconds) + " s; retry");
      if (!Restart(who, *choice, loads)) return false;
      Progress after = Progress::Read();
      if (after.levelPlay != before.levelPlay ||
          after.Counter(choice->mode) != before.Counter(choice->mode))
        Fail(who + ": a loss moved the progress (LevelPlay " + std::to_string(before.levelPlay) +
             " -> " + std::to_string(after.levelPlay) + ")");
      ++result_.retries;
      retried_.insert(n);
      lossDue_ = false;
    }

    Progress before = Progress::Read();
    std::string solution = Recorded(choice->mode, choice->level, "solution");
    if (solution.empty()) return Fail(who + ": no recorded solution"), false;
    int loads = world().scenes().loadCount();
    Paid cityBefore = cityPaid_;
    size_t popupsBefore = result_.popups.size();
    levelcheck::PlayResult r = mode->play(*game_, choice->level, solution);
    if (!r.error.empty() || !r.won) {
      // Recorded, and the level is skipped the way a stuck player would, so the run goes on
      // and reports every level that does not hold in the campaign.
      Fail(who + ": the solution " +
           (r.error.empty() ? (r.lost ? "lost" : "did not win") : r.error) + " (picture " +
           Picture("failed-" + std::to_string(n)) + ")");
      return SkipLevel(who, *choice, loads);
    }
    if (!MoveOn(who, loads)) return false;
    Progress after = Progress::Read();
    std::vector<std::string> seen(result_.popups.begin() + static_cast<long>(popupsBefore),
                                  result_.popups.end());
    CheckProgress(who, *choice, before, after, seen, cityPaid_.Since(cityBefore));
    if (race) {
      ++result_.racesWon;
      races_.insert(choice->level);
      racedBefore_.insert(n);
    } else {
      ++result_.entriesWon;
    }
    Log(who + ": won in " + std::to_string(r.seconds) + " s; coins " + std::to_string(after.coin) +
        ", diamonds " + std::to_string(after.diamond) + ", keys " + std::to_string(after.key) +
        ", skin progress " + std::to_string(after.skinProgress) +
        (seen.empty() ? "" : "; pressed"));
    for (const auto& p : seen) Log("    " + p);
    // The player closes the app now and then and comes back to the level in play.
    if (!race && result_.entriesWon % o_.restartEvery == 0 && o_.restartEvery > 0 &&
        after.levelPlay <= static_cast<int>(campaign_.lv.size()) &&
        (o_.entries == 0 || result_.entriesWon < o_.entries)) {
      Launch();
      // The level in play when the app closed was started already: it loads as a retry.
      std::string e;
      if (auto next = Expected(e); next && next->mode != kRacing)
        relaunchedAt_.insert(after.levelPlay);
    }
    return true;
  }

  // Plays the level again: the lose popup's retry, or the in-game restart button when the level
  // has not ended. False when the level does not come back.
  bool Restart(const std::string& who, const game::LevelChoice& choice, int loads) {
    double start = world().time().unscaledTime;
    while (world().scenes().loadCount() == loads &&
           world().time().unscaledTime - start < kMoveOnSeconds) {
      std::string pressed = PressTopPopup();
      if (pressed.empty() && !TopPopup())
        if (auto* canvas = game::CanvasManager::Instance())
          for (auto* menu : canvas->OpenMenus())
            if (auto* reset = ShownButton(menu->gameObject(), "ResetBtn")) {
              pressed = PressAfterReading(*reset, menu->gameObject().name() + "/ResetBtn");
              break;
            }
      game_->Run(pressed.empty() ? 0.25 : 0.5);
    }
    return WaitForLevel(choice, who + " (played again)");
  }

  // The in-game skip button, pressed after the level's result (or while it is stuck).
  bool SkipLevel(const std::string& who, const game::LevelChoice& choice, int loads) {
    Progress before = Progress::Read();
    double start = world().time().unscaledTime;
    engine::Button* skip = nullptr;
    while (!skip && world().time().unscaledTime - start < kMoveOnSeconds) {
      if (auto* canvas = game::CanvasManager::Instance())
        for (auto* menu : canvas->OpenMenus())
          if (auto* b = ShownButton(menu->gameObject(), "SkipBtn")) skip = b;
      // A lose popup over the level has a skip of its own.
      if (!skip) PressTopPopup();
      if (!skip) game_->Run(0.25);
    }
    if (!skip) return Fail(who + ": no skip button to leave the level by"), false;
    Press(*game_, *skip);
    ++skipped_;
    if (!MoveOn(who + " (skipped)", loads)) return false;
    Progress after = Progress::Read();
    bool race = choice.mode == kRacing;
    if (after.levelPlay != before.levelPlay + (race ? 0 : 1) ||
        after.Counter(choice.mode) != before.Counter(choice.mode) + 1)
      Fail(who + ": the skip moved LevelPlay " + std::to_string(before.levelPlay) + " -> " +
           std::to_string(after.levelPlay) + " and the mode counter " +
           std::to_string(before.Counter(choice.mode)) + " -> " +
           std::to_string(after.Counter(choice.mode)));
    if (!race) skippedEntries_.insert(before.levelPlay);
    return true;
  }

  // What the rules give after a won level or race.
  void CheckProgress(const std::string& who, const game::LevelChoice& choice,
                     const Progress& before, const Progress& after,
                     const std::vector<std::string>& popups, const Paid& cityPaid) {
    auto expect = [&](const char* what, int got, int want) {
      if (got != want)
        Fail(who + ": " + what + " is " + std::to_string(got) + ", the rules give " +
             std::to_string(want));
    };
    bool race = choice.mode == kRacing;
    int n = before.levelPlay;
    expect("LevelPlay", after.levelPlay, race ? n : n + 1);
    expect("BestLevelPlay", after.best, std::max(before.best, after.levelPlay));
    for (int mode : {1, 2, 3, kRacing})
      expect(mode == kRacing ? "LevelRacing"
             : mode == 1     ? "LevelBrevik"
             : mode == 2     ? "LevelEscape"
                             : "LevelPullThePin",
             after.Counter(mode), before.Counter(mode) + (mode == choice.mode ? 1 : 0));
    auto saw = [&](const std::string& prefix) {
      return std::any_of(popups.begin(), popups.end(),
                         [&](const std::string& p) { return p.starts_with(prefix); });
    };
    // Early levels run straight on; every other win shows the win popup (after the lottery
    // on listed levels).
    auto* rc = game::RemoteConfigStore::Instance();
    bool straightOn = !race && rc && n <= rc->gameConfig.mergeLevel;
    if (!straightOn && winShown_ < 0) Fail(who + ": no win popup was shown");
    // One quarter of the skin bar per win; the fourth opens the skin reward and starts over.
    int skin = before.skinProgress + 1;
    if (skin >= game::WinPopup::kSkinProgressSteps) skin = 0;
    expect("SkinProgress", after.skinProgress, skin);
    // The win popup pays what it shows (the level's coins and the win bonus) and a diamond;
    // the lottery, the key chest, the daily reward and the skin reward may pay on top.
    bool extra = saw("LotteryPopup/") || saw("GiftBoxMenu/") || saw("DailyRewardPopup/") ||
                 saw("SkinRewardPopup/CollectBtn") || saw("SpinPopup/");
    if (!straightOn && winShown_ >= 0) {
      int want = coinsAtPopup_ + winShown_ - cityPaid.coins;
      if (!race && winShown_ < game::WinPopup::kWinBonusCoins)
        Fail(who + ": the win popup offers " + std::to_string(winShown_) +
             " coins, less than the win bonus");
      if (extra ? after.coin < want : after.coin != want)
        Fail(who + ": coins " + std::to_string(coinsAtPopup_) + " -> " +
             std::to_string(after.coin) + ", the win popup showed +" + std::to_string(winShown_) +
             (extra ? " (and a reward popup paid)" : ""));
      if (after.diamond < before.diamond + 1 - cityPaid.diamonds)
        Fail(who + ": diamonds " + std::to_string(before.diamond) + " -> " +
             std::to_string(after.diamond) + ", the win popup pays one");
    } else if (after.coin < before.coin - cityPaid.coins) {
      Fail(who + ": coins fell from " + std::to_string(before.coin) + " to " +
           std::to_string(after.coin));
    }
    // Keys are only spent, three at a time, by the key chest.
    bool chest = saw("GiftBoxMenu/");
    if (!chest && after.key < before.key)
      Fail(who + ": keys fell from " + std::to_string(before.key) + " to " +
           std::to_string(after.key) + " with no key chest");
    if (after.key >= 3 + 3) Fail(who + ": " + std::to_string(after.key) + " keys held, no chest");
  }

  // One start event per entry and per race, and a retry event for each level loaded again:
  // after a loss, and after a relaunch that comes back to a level already started.
  void CheckAnalytics() {
    std::map<std::string, int> count;
    for (const auto& e : LevelEvents(folder_)) ++count[e];
    int last = game::UserConfig::Instance().LevelPlay() - 1;
    for (int n = 1; n <= last; ++n) {
      // A race shares the entry's new-level flag: the race sends the start event and the
      // entry after it loads as a retry.
      bool afterRace = racedBefore_.count(n) > 0;
      int starts = count["lv_start_" + std::to_string(n)];
      if (starts != (afterRace ? 0 : 1))
        Fail(Name(n) + ": " + std::to_string(starts) + " start events (lv_start_" +
             std::to_string(n) + "), " + (afterRace ? "none" : "one") + " expected");
      int retries = count["lv_retry_" + std::to_string(n)];
      int want =
          (retried_.count(n) ? 1 : 0) + (relaunchedAt_.count(n) ? 1 : 0) + (afterRace ? 1 : 0);
      if (retries != want)
        Fail(Name(n) + ": " + std::to_string(retries) + " retry events, " + std::to_string(want) +
             " expected");
    }
    for (int race : races_)
      if (count["race_start_" + std::to_string(race)] != 1)
        Fail("race " + std::to_string(race) + ": " +
             std::to_string(count["race_start_" + std::to_string(race)]) +
             " start events, one expected");
  }

  // The daily reward is offered once a calendar day: one claim for each day the run lasted,
  // once the first offer's level is behind the player.
  void CheckDailyReward() {
    int days = 1 + Today() - firstDay_;
    int claims = static_cast<int>(std::count_if(
        result_.popups.begin(), result_.popups.end(),
        [](const std::string& p) { return p.starts_with("DailyRewardPopup/Claim"); }));
    int shown = static_cast<int>(
        std::count_if(result_.popups.begin(), result_.popups.end(),
                      [](const std::string& p) { return p.starts_with("DailyRewardPopup/"); }));
    if (game::UserConfig::Instance().LevelPlay() < kFirstDailyLevelPlay) return;
    if (claims != days || shown != claims)
      Fail("the daily reward was shown " + std::to_string(shown) + " times and claimed " +
           std::to_string(claims) + " times in a run of " + std::to_string(days) +
           " calendar day(s); once a day expected");
  }
  static int Today() {
    return game::RewardClock::LocalDayNumber(game::RewardClock::Instance().Now());
  }

  void DescribeEnd() {
    game_->Run(3);
    auto* canvas = game::CanvasManager::Instance();
    std::string open;
    if (canvas)
      for (auto* m : canvas->OpenMenus()) open += " " + m->identifier();
    const auto& u = game::UserConfig::Instance();
    std::string picture = Picture("end");
    result_.endState = "LevelPlay " + std::to_string(u.LevelPlay()) + ", BestLevelPlay " +
                       std::to_string(u.BestLevelPlay()) + ", scene " +
                       std::to_string(world().scenes().activeSceneIndex()) +
                       ", open:" + (open.empty() ? " nothing" : open) + " (picture " + picture +
                       ")";
    Log("end: " + result_.endState);
    // The end screen's way on: the last level again.
    engine::Button* again = nullptr;
    for (auto* panel : world().FindObjectsOfType<game::ComingSoonPanel>())
      if (panel->gameObject().activeInHierarchy() && panel->continueButton)
        again = panel->continueButton.Get();
    if (!again) return Fail("the end of the campaign shows no way on");
    Press(*game_, *again);
    int last = static_cast<int>(campaign_.lv.size());
    std::string error;
    auto choice = game::LevelChoice::Choose(campaign_.lv, last, u.LevelRacing(),
                                            campaign_.modeRacingOn, &error);
    if (!choice) return Fail("the last entry: " + error);
    if (WaitForLevel(*choice, Name(last) + " played again"))
      result_.endState += "; its button plays " + Name(last) + " again";
  }

  // A picture of the screen now, in the player folder (kept with --folder).
  std::string Picture(const std::string& name) {
    std::string file = (std::filesystem::path(folder_) / (name + ".png")).string();
    if (auto* renderer = world().Get<engine::Renderer>()) {
      renderer->RequestScreenshot(file);
      world().StepHeadless();
    }
    return file;
  }

  RunOptions o_;
  levelcheck::Campaign campaign_;
  RunResult result_;
  std::unique_ptr<HeadlessGame> game_;
  std::unique_ptr<engine::WorldScope> scope_;  // the game's singletons answer Instance()
  std::string folder_;
  bool fresh_ = false;
  bool lossDue_ = false;
  int winShown_ = -1;
  int coinsAtPopup_ = 0;        // the balance when the win popup opened
  bool lotteryOpened_ = false;  // the free box of the lottery on screen was opened
  int skipped_ = 0;
  bool fatal_ = false;  // the run cannot go on
  std::set<int> skippedEntries_;
  std::map<const engine::Button*, double> shownSince_;  // when each popup button first showed
  Paid cityPaid_;     // what the city's purchases (and its chests, as negative) took so far
  int firstDay_ = 0;  // the reward clock's day at the first launch
  std::set<int> retried_, relaunchedAt_, races_, racedBefore_;
};

}  // namespace

RunResult Run(const RunOptions& options) { return Runner(options).Go(); }

std::string WriteSheet(const levelcheck::Options& options, const std::string& file) {
  levelcheck::Campaign campaign;
  std::string error;
  if (!campaign.Load(options, error)) return error;
  levelcheck::ContactSheet sheet(12, 180, 320);
  for (size_t i = 0; i < campaign.lv.size(); ++i) {
    auto entry = game::LevelEntry::Parse(campaign.lv[i]);
    const levelcheck::ModeCheck* mode = entry ? ModeOf(entry->mode) : nullptr;
    std::string who = "entry " + std::to_string(i + 1) + " \"" + campaign.lv[i] + "\"";
    if (!mode || !mode->ready) return who + ": no mode to picture it with";
    // Each entry in a game of its own, as the level checker starts one; the picture is taken
    // once the scene's fade has passed.
    HeadlessGame game(options, entry->mode, entry->level);
    engine::WorldScope scope(game.world());
    if (!game.started() || !game.RunUntil(kReadySeconds, mode->ready)) return who + ": not placed";
    game.Run(kFadeSeconds);
    std::string label = std::to_string(i + 1) + "-" + std::to_string(entry->mode) + "-" +
                        std::to_string(entry->background + 1);
    if (!sheet.Add(game, label, error)) return who + ": " + error;
  }
  return sheet.Save(file, error) ? std::string() : error;
}

}  // namespace campaign_run
