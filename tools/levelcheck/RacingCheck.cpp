// Racing levels: what the race needs to be playable and fair, and replays of the recorded
// solution (must win), the losing play and three idle plays (start into a lane, then nothing;
// all must be caught). See RacingCheck.h.
#include "RacingCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "modes/racing/GameRacingManager.h"
#include "modes/racing/LevelRacingController.h"
#include "modes/racing/LevelRacingManager.h"
#include "modes/racing/MovingObject.h"
#include "modes/racing/PlayerRacingController.h"
#include "modes/racing/RacingMode.h"
#include "modes/racing/RoadController.h"
#include "modes/racing/TriggerRacing.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/LevelEntry.h"
#include "shell/LoadLevel.h"
#include "shell/UserConfig.h"

namespace levelcheck {

using namespace game::racing;

namespace {

// Used three ways: as the mode HeadlessGame starts in, as the mode number registered in
// RacingCheck(), and as the value the campaign check refuses in levelConfig entries.
constexpr int kRacingMode = 5;
constexpr float kCarY = -4;
// Measured from the car, so with the car at y -4 the police spawn point belongs at y -12.5.
constexpr float kPoliceBelow = 8.5f;
constexpr float kWindowNear = 6, kWindowFar = 78;  // where road objects may start, ahead of the car
constexpr float kRowGapPerLane = 3.5f;             // between rows, per lane the player must change
constexpr float kLaneBlockedApart = 16;      // a lane's first and last block at least this far
constexpr float kTallestHalfHeight = 9.85f;  // the camera's half height at 9:21
// Both limits are handed to RunUntil. Running out of the first means the level never loaded;
// running out of the second is reported as a race without a result, not as a loss.
constexpr double kPlaceSeconds = 15;         // start-up until the level is placed
constexpr double kRaceSeconds = 40;          // placement until the result, at most
constexpr int kCarCount = 10;
// Tolerance in world units for positions that are compared with an expected value.
constexpr float kEps = 0.02f;

std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// Condition for RunUntil. It asks for the level and the player as well as the manager, because the
// code that runs afterwards reads both.
bool Placed() {
  auto* m = LevelRacingManager::Instance();
  return m && m->levelSpawn && m->player;
}

// Rows of road obstacles, by distance ahead of the car: which lanes each blocks.
std::map<int, std::set<int>> Rows(engine::GameObject& level, float carY) {
  std::map<int, std::set<int>> rows;  // key: ahead in tenths of a unit
  for (auto* mover : level.GetComponentsInChildren<MovingObject>(true)) {
    // Only objects tagged Stone count as obstacles; other movers never block a lane here, though
    // CheckStructure still checks their positions.
    if (!mover->gameObject().CompareTag("Stone")) continue;
    auto p = mover->transform().position();
    int lane = static_cast<int>(std::lround(p.x / LevelRacingManager::kLaneWidth));
    // Whole tenths make a key that can be compared exactly: a stone at y 10 with the car at y -4
    // is 14 ahead and gets key 140.
    int key = static_cast<int>(std::lround((p.y - carY) * 10));
    // Obstacles within a unit of each other form one row.
    auto near = std::find_if(rows.begin(), rows.end(),
                             [&](const auto& r) { return std::abs(r.first - key) <= 10; });
    // A row keeps the key of its first stone, and later stones are compared with that key alone.
    // With a row at 140, a stone at 149 joins it, while one at 158 is 18 away and opens its own
    // row. Two stones in the same lane collapse into one entry of the set.
    rows[near == rows.end() ? key : near->first].insert(lane);
  }
  return rows;
}

// Whether the player can get through every row without a crash, starting in the middle: a
// row can be met in any free lane reachable from the last row's lane with enough room.
bool CrashFreePath(const std::map<int, std::set<int>>& rows) {
  // Holds the lanes the car can be in after the rows handled so far. Lanes are -1, 0 and 1, and
  // the map's ascending keys ensure that rows are met nearest first.
  std::set<int> reach = {0};
  float last = 0;
  bool first = true;
  for (const auto& [key, blocked] : rows) {
    float ahead = static_cast<float>(key) / 10;
    std::set<int> next;
    for (int from : reach)
      for (int to = -1; to <= 1; ++to) {
        if (blocked.count(to)) continue;
        int lanes = std::abs(to - from);
        // Staying in lane needs no room, and the first row may be met in any free lane. After that
        // each lane of change costs 3.5 units: with rows at 14 and 19 the gap of 5 allows a move
        // of one lane but not of two, which needs 7.
        if (lanes && !first && ahead - last < kRowGapPerLane * static_cast<float>(lanes)) continue;
        next.insert(to);
      }
    // Reached when a row blocks all three lanes, or when its free lanes are too far sideways from
    // every lane still reachable.
    if (next.empty()) return false;
    reach = next;
    last = ahead;
    first = false;
  }
  return true;
}

// Expects a level that is already placed. A missing controller or car ends the check at once
// because everything below reads them; other findings are added up so that one run reports them
// all.
void CheckStructure(engine::World& world, const std::string& resource, Report& r) {
  auto* manager = LevelRacingManager::Instance();
  engine::GameObject* level = manager ? manager->levelSpawn.Get() : nullptr;
  auto* controller = level ? level->GetComponent<LevelRacingController>() : nullptr;
  if (!controller) return r.Error(resource + ": the root has no LevelRacingController");
  PlayerRacingController* car = controller->player.Get();
  if (!car) return r.Error(resource + ": LevelRacingController.player names no car");
  if (!controller->policeSpawnPoint) r.Error(resource + ": no policeSpawnPoint");
  if (!controller->tutorial)
    r.Error(resource + ": no start hint (tutorial): the race would never start");
  else if (controller->tutorial->activeSelf())
    r.Error(resource + ": the start hint starts visible; the police car shows it once it settles");

  auto* renderer = world.Get<engine::Renderer>();
  for (const auto* list : {&car->listSkin, &car->listSkinBroke}) {
    const char* which = list == &car->listSkin ? "listSkin" : "listSkinBroke";
    if (list->size() != kCarCount)
      r.Error(resource + ": " + which + " has " + std::to_string(list->size()) +
              " pictures, one per car (" + std::to_string(kCarCount) + ")");
    // Without a renderer in the world the picture names are not looked up; the list sizes are
    // still checked.
    for (const auto& name : *list)
      if (renderer && !renderer->FindSprite(name))
        r.Error(resource + ": " + which + " names the picture \"" + name +
                "\", which does not exist");
  }

  engine::Vec2 at = car->transform().position();
  if (std::abs(at.x) > kEps || std::abs(at.y - kCarY) > kEps)
    r.Error(resource + ": the car starts at (" + Num(at.x) + ", " + Num(at.y) + "), not (0, " +
            Num(kCarY) + ")");
  // A missing spawn point was already reported above, so only its position is tested here.
  if (auto* spawn = controller->policeSpawnPoint.Get()) {
    engine::Vec2 s = spawn->position();
    if (std::abs(s.x - at.x) > kEps || std::abs(at.y - s.y - kPoliceBelow) > kEps)
      r.Error(resource + ": the police spawn point is not " + Num(kPoliceBelow) +
              " below the car in its lane");
  }

  for (auto* mover : level->GetComponentsInChildren<MovingObject>(true)) {
    engine::Vec2 p = mover->transform().position();
    float lane = p.x / LevelRacingManager::kLaneWidth;
    const std::string& name = mover->gameObject().name();
    // The first test measures the distance to the nearest lane centre in world units, the second
    // keeps the lane within -1..1. An object two lane widths from the middle sits exactly on a
    // centre, so only the second test catches it.
    if (std::abs(lane - std::round(lane)) * LevelRacingManager::kLaneWidth > kEps ||
        std::abs(lane) > 1 + kEps)
      r.Error(resource + ": " + name + " at x " + Num(p.x) + " is not in a lane (-1.3, 0, 1.3)");
    float ahead = p.y - at.y;
    if (ahead < kWindowNear - kEps || ahead > kWindowFar + kEps)
      r.Error(resource + ": " + name + " starts " + Num(ahead) + " ahead of the car, outside " +
              Num(kWindowNear) + ".." + Num(kWindowFar));
  }

  int finishes = 0;
  for (auto* trigger : level->GetComponentsInChildren<TriggerRacing>(true)) {
    if (trigger->racingType != TriggerRacingType::PlayerWin) continue;
    ++finishes;
    auto* box = trigger->GetComponent<engine::BoxCollider2D>();
    engine::Vec2 p = trigger->transform().position();
    float ahead = p.y - at.y;
    // The box is tested first because its size is read last. The finish must lie ahead of the car
    // and closer than kSpeedOffDistance.
    bool onPath = box && ahead > 0 && ahead < PlayerRacingController::kSpeedOffDistance &&
                  box->size.x / 2 >= LevelRacingManager::kLaneWidth + 0.4f - std::abs(p.x);
    if (!onPath)
      r.Error(resource + ": the finish (" + trigger->gameObject().name() +
              ") is not across every lane on the speed-off path");
  }
  if (finishes != 1)
    r.Error(resource + ": " + std::to_string(finishes) + " finish triggers (PlayerWin), not one");

  // The scene's roadsides must wrap without a gap at the tallest screen.
  for (auto* road : world.FindObjectsOfType<RoadController>(true)) {
    auto* col = road->col.Get();
    // A quarter of the collider's height has to cover the camera's half height, so the smallest
    // height accepted is 4 x 9.85 = 39.4.
    if (!col || col->size.y / 4 < kTallestHalfHeight)
      r.Error("scene roadside " + road->gameObject().name() + ": its collider height " +
              (col ? Num(col->size.y) : std::string("(none)")) + " must be at least " +
              Num(kTallestHalfHeight * 4) + " so the wrapped tile covers a 9:21 screen");
  }

  auto rows = Rows(*level, at.y);
  std::map<int, std::vector<float>> blocks;
  // Rows come in ascending distance, so each lane's list is sorted: front() is its nearest block
  // and back() its farthest.
  for (const auto& [key, lanes] : rows)
    for (int lane : lanes) blocks[lane].push_back(static_cast<float>(key) / 10);
  for (int lane = -1; lane <= 1; ++lane) {
    // Indexing creates an empty list for a lane that nothing blocks. The size test must stay first
    // in the condition below, since front() and back() are invalid on an empty list. Blocks at 10
    // and 26 are just far enough apart.
    auto& b = blocks[lane];
    if (b.size() < 2 || b.back() - b.front() < kLaneBlockedApart)
      r.Error(resource + ": lane " + std::to_string(lane) + " is not blocked twice " +
              Num(kLaneBlockedApart) + " apart, so staying in it would win");
  }
  if (!CrashFreePath(rows)) r.Error(resource + ": no crash-free path through the rows");
}

// Plays the script in a game of its own through PlayRace and compares the result with mustWin.
// Load or script errors, a missing result and the wrong winner each end the check; a wrong event
// count is reported but still leaves the note with time and coins.
void Replay(const Options& options, int number, const std::string& resource, const char* what,
            const std::string& script, bool mustWin, Report& r) {
  RaceOutcome out = PlayRace(options, number, script);
  std::string where = resource + ": " + what;
  if (!out.error.empty()) return r.Error(where + ": " + out.error);
  if (!out.finished)
    return r.Error(where + ": the race has no result after " + Num(kRaceSeconds) + " s");
  if (out.won != mustWin)
    return r.Error(where + (mustWin ? " is caught" : " wins") + " (lives left " +
                   std::to_string(out.lives) + ")");
  if (out.endGames != 1 || out.levelRacingDelta != 1)
    r.Error(where + ": " + std::to_string(out.endGames) + " EndGame events and LevelRacing +" +
            std::to_string(out.levelRacingDelta) + ", not one each");
  r.Note(where + (out.won ? " wins" : " is caught") + " after " +
         Num(static_cast<float>(out.seconds)) + " s with " + std::to_string(out.coins) + " coins");
}

void CheckRacingLevel(const std::string& resource, const Options& options, Report& r) {
  const std::string prefix = "RacingLevels/Level_";
  // atoi yields 0 when no digits follow the prefix, so such a path is refused together with zero
  // and negative numbers.
  int number = resource.rfind(prefix, 0) == 0 ? std::atoi(resource.c_str() + prefix.size()) : 0;
  if (number <= 0) return r.Error(resource + ": not a racing level path (" + prefix + "N)");
  // A bare world that only reads the template's JSON; no game runs in it. A script field that is
  // absent comes back as an empty string.
  engine::World probe(engine::WorldOptions{options.dataRoot});
  game::racing::RegisterRacingComponents(probe.registry());
  std::string solution, losing;
  {
    auto json = probe.resources().ReadJson(resource);
    if (!json) return r.Error(json.error().Describe());
    solution = json.value().value("solution", "");
    losing = json.value().value("losingPlay", "");
  }
  {
    // The inner block ends this game before the replays start theirs, so the Instance() lookups
    // never have two running games to choose from.
    HeadlessGame game(options, kRacingMode, number);
    if (!game.started()) return r.Error(resource + ": the game did not start");
    if (!game.RunUntil(kPlaceSeconds, Placed)) {
      auto* loader = game::LoadLevel::Instance();
      return r.Error(resource + ": not placed" +
                     (loader && !loader->lastError().empty() ? ": " + loader->lastError() : ""));
    }
    CheckStructure(game.world(), resource, r);
  }
  if (solution.empty()) r.Error(resource + ": no recorded solution (root field \"solution\")");
  if (number >= 4 && losing.empty())
    r.Error(resource + ": no recorded losing play (root field \"losingPlay\")");
  // Replays run only on a level with no errors so far, and a missing required script counts as
  // one.
  if (!options.replays || !r.ok()) return;
  Replay(options, number, resource, "the solution", solution, true, r);
  if (!losing.empty()) Replay(options, number, resource, "the losing play", losing, false, r);
  Replay(options, number, resource, "idle in the left lane", "2.4 swipe left\n", false, r);
  Replay(options, number, resource, "idle in the right lane", "2.4 swipe right\n", false, r);
  // The second swipe brings the car back to the middle, because a race needs a swipe to start and
  // one swipe alone would leave the car in a side lane.
  Replay(options, number, resource, "idle in the middle lane", "2.4 swipe left\n2.9 swipe right\n",
         false, r);
}

}  // namespace

void CheckRacingCampaign(const Campaign& campaign, const Options& options, Report& r) {
  constexpr int kEscape = 2;
  std::vector<game::LevelEntry> entries;
  for (size_t i = 0; i < campaign.lv.size(); ++i) {
    auto e = game::LevelEntry::Parse(campaign.lv[i]);
    // Stops at the first unreadable entry: the walk below compares neighbours and needs entries to
    // line up index by index with campaign.lv.
    if (!e)
      return r.Error("campaign entry " + std::to_string(i + 1) + " \"" + campaign.lv[i] +
                     "\" is not mode-level-background");
    if (e->mode == kRacingMode)
      r.Error("campaign entry " + std::to_string(i + 1) + " \"" + campaign.lv[i] +
              "\" is a race: a race never moves LevelPlay, so it would be played forever");
    entries.push_back(*e);
  }
  if (!campaign.modeRacingOn) return r.Note("gameConfig.modeRacingOn is off: no races");
  // Walk the campaign as the loader does: a race comes before an entry that follows an escape
  // entry when LevelRacing is that entry's background number + 1, and every race moves
  // LevelRacing on by one.
  engine::World probe(engine::WorldOptions{options.dataRoot});
  int levelRacing = 1;
  size_t runStart = 0;
  bool runHasRace = false;
  // Closes the run of entries sharing one background. `end` is the index just past the run, which
  // is also its last entry's number counted from 1: runStart 3 and end 6 print as "entries 4..6".
  auto closeRun = [&](size_t end) {
    if (runHasRace) return;
    r.Error("entries " + std::to_string(runStart + 1) + ".." + std::to_string(end) +
            " (background " + std::to_string(entries[runStart].background) +
            ") hold no escape entry followed by another mode's, so LevelRacing stays at " +
            std::to_string(levelRacing) + " and every later race is lost");
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    // Must come before the race test, so that a race in front of the first entry of a new
    // background counts for the new run.
    if (i > 0 && entries[i].background != entries[i - 1].background) {
      closeRun(i);
      runStart = i;
      runHasRace = false;
    }
    if (i == 0 || entries[i].mode == kEscape || entries[i - 1].mode != kEscape) continue;
    // Background 0 goes with race 1. Once that race is counted levelRacing is 2, so further escape
    // exits within background 0 bring no second race.
    if (levelRacing != entries[i].background + 1) continue;
    std::string path = "RacingLevels/Level_" + std::to_string(levelRacing);
    if (!probe.resources().Exists(path))
      r.Error("race " + std::to_string(levelRacing) + " (before entry " + std::to_string(i + 1) +
              ") has no template " + path);
    r.Note("race " + std::to_string(levelRacing) + " before entry " + std::to_string(i + 1) +
           " \"" + campaign.lv[i] + "\"");
    // Advances even when the template is missing, so one absent file does not make every later
    // race look lost too.
    ++levelRacing;
    runHasRace = true;
  }
  // No change of background follows the last run, so it is closed here. The guard keeps closeRun
  // from indexing an empty list.
  if (!entries.empty()) closeRun(entries.size());
}

RaceOutcome PlayRace(const Options& options, int level, const std::string& script) {
  RaceOutcome out;
  HeadlessGame game(options, kRacingMode, level);
  if (!game.started() || !game.RunUntil(kPlaceSeconds, Placed)) {
    auto* loader = game::LoadLevel::Instance();
    out.error = "the level was not placed" +
                (loader && !loader->lastError().empty() ? ": " + loader->lastError() : "");
    return out;
  }
  out.placed = true;
  // Taken before the script starts, so that levelRacingDelta covers this race alone.
  int before = game::UserConfig::Instance().LevelRacing();
  // The handler writes to `out` by reference. `out` is declared before the game and therefore
  // outlives it.
  if (auto* bus = game.world().Get<engine::EventBus>())
    bus->Subscribe(game::EventVariables::EndGame, [&out](const std::any&) { ++out.endGames; });
  if (!game.Play(script, "RacingLevels/Level_" + std::to_string(level), out.error)) return out;
  double start = game.world().time().unscaledTime;
  auto finished = [] {
    auto* g = GameRacingManager::Instance();
    return g && g->finished();
  };
  out.finished = game.RunUntil(kRaceSeconds, finished);
  // Read before the extra second below, which must not count toward the race time.
  out.seconds = game.world().time().unscaledTime - start;
  // A race has one result: run on a little to catch a second one.
  game.Run(1);
  auto* gm = game::GameManager::Instance();
  // Requiring `finished` keeps a race that timed out from being reported as won, whatever
  // lastRaceWon holds.
  out.won = out.finished && gm && gm->lastRaceWon;
  out.coins = gm ? gm->coinCollect : 0;
  out.levelRacingDelta = game::UserConfig::Instance().LevelRacing() - before;
  if (auto* m = LevelRacingManager::Instance())
    if (auto* car = m->player.Get()) out.lives = car->life;
  return out;
}

const ModeCheck& RacingCheck() {
  // Built on the first call and shared afterwards. The command line selects all races by the name,
  // or a single level by the resource prefix.
  static const ModeCheck check{"racing",         kRacingMode,         "RacingLevels/Level_",
                               CheckRacingLevel, CheckRacingCampaign, {}};
  return check;
}

}  // namespace levelcheck
