// Balloon levels: what a level needs to be played room by room, and replays of the recorded
// solution (must win with no pop), the losing play (must pop) and a run that only taps the rig
// free at each checkpoint (must not win). See BalloonCheck.h.
#include "BalloonCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "ContactSheet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/BalloonMode.h"
#include "modes/balloon/BrevikRevive.h"
#include "modes/balloon/DoorActiveHelicopter.h"
#include "modes/balloon/DoorCompleteGame.h"
#include "modes/balloon/DoorNextRoom.h"
#include "modes/balloon/EnemyShoot.h"
#include "modes/balloon/Helicopter.h"
#include "modes/balloon/ItemController.h"
#include "modes/balloon/LaserBrevik.h"
#include "modes/balloon/LevelManager.h"
#include "modes/balloon/Rolver.h"
#include "modes/balloon/RolverMove.h"
#include "modes/balloon/RolverRotate.h"
#include "modes/balloon/Switch.h"
#include "modes/balloon/SwitchActivation.h"
#include "modes/balloon/Vanilator.h"
#include "shell/CameraManager.h"
#include "shell/LoadLevel.h"
#include "shell/SceneLoadManager.h"

namespace levelcheck {

using namespace game::balloon;

namespace {

constexpr int kBalloonMode = 1;
constexpr int kBalloonScene = 1;  // scenes/1_Brevik
constexpr const char* kPrefix = "Brevik/Level/Level_";
constexpr float kRoomHeight = 15;     // one 9:16 screen at the camera's size
constexpr float kHalfWidth = 4.22f;   // half the 9:16 width
constexpr double kPlaceSeconds = 15;  // start-up until the level is placed
constexpr double kPlaySeconds = 45;   // placement until the result, at most
constexpr double kShotSeconds = 0.5;  // --shots: one picture per this much play
constexpr double kSplashSeconds = 2;  // the mode's title card fades after placement

std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

bool Placed() {
  auto* level = LevelManager::Instance();
  return level && level->ballon;
}

Balloon* CharacterBalloon() {
  auto* level = LevelManager::Instance();
  auto* t = level ? level->ballon.Get() : nullptr;
  return t ? t->gameObject().GetComponent<Balloon>() : nullptr;
}

bool Won() {
  for (auto* h : engine::CurrentWorld()->FindObjectsOfType<Helicopter>(true))
    if (h->isActivation) return true;
  return false;
}

bool Popped() {
  Balloon* b = CharacterBalloon();
  return b && b->isDie;
}

// The room a height lies in, or -1 outside every room.
int RoomOf(const LevelManager& level, float y) {
  for (int r = 0; r < level.roomCount(); ++r)
    if (std::abs(y - level.roomPosY[size_t(r)]) <= kRoomHeight / 2) return r;
  return -1;
}

// The object's path below the level root ("Gate/Plank"), as the template names it.
std::string PathOf(const engine::Transform& t, const engine::Transform& root) {
  std::string path = t.gameObject().name();
  for (const engine::Transform* p = t.parent(); p && p != &root; p = p->parent())
    path = p->gameObject().name() + "/" + path;
  return path;
}

// Findings about one placed level, each naming the level, the room and the object.
class StructureCheck {
 public:
  StructureCheck(const std::string& resource, const LevelManager& level, engine::Transform& root,
                 Report& r)
      : resource_(resource), level_(level), root_(root), r_(r) {}

  int RoomOf(float y) const { return levelcheck::RoomOf(level_, y); }
  int RoomOf(const engine::Component& c) const { return RoomOf(c.transform().position().y); }
  // "Brevik/Level/Level_3: room 1, Gate/Plank: " + what.
  void Error(const engine::Component* at, const std::string& what) {
    std::string where = resource_ + ": ";
    if (at)
      where += "room " + std::to_string(RoomOf(*at)) + ", " + PathOf(at->transform(), root_) + ": ";
    r_.Error(where + what);
  }
  // An object whose room field must name the room its height lies in.
  void SameRoom(const engine::Component& c, int id, const char* field) {
    if (RoomOf(c) != id)
      Error(&c, std::string(field) + " " + std::to_string(id) + " is not the room it lies in");
  }
  // A driven object must lie in its driver's room: the player cannot reach across rooms.
  void Drives(const engine::Component& driver, const engine::Transform* target, const char* what) {
    if (!target) return Error(&driver, std::string("drives no ") + what);
    if (RoomOf(target->position().y) != RoomOf(driver))
      Error(&driver, std::string("its ") + what + " " + PathOf(*target, root_) + " lies in room " +
                         std::to_string(RoomOf(target->position().y)));
  }

 private:
  const std::string& resource_;
  const LevelManager& level_;
  engine::Transform& root_;
  Report& r_;
};

void CheckStructure(engine::World& world, const std::string& resource,
                    const std::vector<int>& authoredTemp, Report& r) {
  LevelManager* level = LevelManager::Instance();
  if (!level) return r.Error(resource + ": no LevelManager");
  int rooms = level->roomCount();
  if (rooms < 1 || rooms > 3)
    r.Error(resource + ": " + std::to_string(rooms) + " rooms; the HUD shows 1 to 3");
  for (int k = 1; k < rooms; ++k)
    if (level->roomPosY[size_t(k)] - level->roomPosY[size_t(k - 1)] < kRoomHeight - 0.01f)
      r.Error(resource + ": room " + std::to_string(k) + " is less than a screen above room " +
              std::to_string(k - 1));
  engine::Transform* root = level->transform().parent();
  if (!root) return r.Error(resource + ": the LevelManager is not on a child of the root");
  engine::GameObject& top = root->gameObject();
  StructureCheck c(resource, *level, *root, r);

  std::vector<int> doors(size_t(std::max(rooms, 0)), 0);
  for (auto* door : top.GetComponentsInChildren<DoorNextRoom>(true)) {
    int room = c.RoomOf(*door);
    if (room != door->ID)
      c.Error(door, "a DoorNextRoom with ID " + std::to_string(door->ID) + " in another room");
    else if (room >= 0)
      ++doors[size_t(room)];
  }
  for (int k = 0; k + 1 < rooms; ++k)
    if (doors[size_t(k)] == 0)
      r.Error(resource + ": room " + std::to_string(k) + " has no DoorNextRoom with ID " +
              std::to_string(k) + " at its top");

  auto callers = top.GetComponentsInChildren<DoorActiveHelicopter>(true);
  auto finishes = top.GetComponentsInChildren<DoorCompleteGame>(true);
  if (callers.empty() || !callers[0]->helicopter)
    r.Error(resource + ": no DoorActiveHelicopter with its Helicopter");
  else if (c.RoomOf(*callers[0]) != rooms - 1)
    c.Error(callers[0], "the DoorActiveHelicopter is not in the last room");
  if (finishes.empty())
    r.Error(resource + ": no DoorCompleteGame in the last room");
  else if (c.RoomOf(*finishes[0]) != rooms - 1)
    c.Error(finishes[0], "the DoorCompleteGame is not in the last room");

  std::set<int> checkpointRooms;
  for (auto* go : world.FindGameObjectsWithTag("StopGame")) {
    if (!go->transform().IsChildOf(*root)) continue;
    float y = go->transform().position().y;
    int room = c.RoomOf(y);
    if (c.RoomOf(y - LevelManager::kReviveBelow) != room)
      r.Error(resource + ": room " + std::to_string(room) + ", " + PathOf(go->transform(), *root) +
              ": its revive start lies outside the room");
    checkpointRooms.insert(room);
  }
  for (int k = 0; k < rooms; ++k)
    if (!checkpointRooms.count(k))
      r.Error(resource + ": room " + std::to_string(k) + " has no checkpoint (\"StopGame\")");

  float startY = root->TransformPoint(level->startPoint).y;
  if (c.RoomOf(startY) != 0)
    r.Error(resource + ": startPoint " + Num(startY) + " is not in room 0");

  for (auto* item : top.GetComponentsInChildren<ItemController>(true)) {
    c.SameRoom(*item, item->roomID, "roomID");
    float x = item->transform().position().x;
    if (std::abs(x) > kHalfWidth) c.Error(item, "x " + Num(x) + " is outside the 9:16 width");
  }
  for (auto* vent : top.GetComponentsInChildren<Vanilator>(true)) c.SameRoom(*vent, vent->ID, "ID");
  for (auto* laser : top.GetComponentsInChildren<LaserBrevik>(true))
    c.SameRoom(*laser, laser->ID, "ID");
  for (auto* shooter : top.GetComponentsInChildren<EnemyShoot>(true))
    c.SameRoom(*shooter, shooter->ID, "ID");

  for (auto* s : top.GetComponentsInChildren<Switch>(true))
    c.Drives(*s, s->switchActivation ? &s->switchActivation->transform() : nullptr, "fan");
  for (auto* valve : top.GetComponentsInChildren<Rolver>(true)) {
    IRolverActivation* receiver = valve->rolverActivation();
    engine::Transform* bar = nullptr;
    if (auto* move = dynamic_cast<RolverMove*>(receiver)) bar = move->bar.Get();
    if (auto* turn = dynamic_cast<RolverRotate*>(receiver)) bar = turn->bar.Get();
    c.Drives(*valve, bar, "bar");
  }

  // The collectables are listed as the authoring step lists them: every one below the root,
  // in template order, numbered by its place in the list.
  auto collectables = top.GetComponentsInChildren<game::ItemCollected>(true);
  if (authoredTemp.empty() && !collectables.empty()) {
    r.Error(resource + ": LevelManager.temp is empty but the level holds " +
            std::to_string(collectables.size()) + " collectables; list them in template order");
  } else if (!authoredTemp.empty()) {
    if (level->temp.size() != collectables.size())
      r.Error(resource + ": LevelManager.temp lists " + std::to_string(level->temp.size()) +
              " collectables, the level holds " + std::to_string(collectables.size()));
    for (size_t i = 0; i < level->temp.size() && i < collectables.size() && i < authoredTemp.size();
         ++i) {
      const game::ItemCollected* listed = level->temp[i].Get();
      if (listed != collectables[i])
        c.Error(collectables[i], "LevelManager.temp[" + std::to_string(i) + "] is " +
                                     (listed ? PathOf(listed->transform(), *root) : "empty") +
                                     ", not this collectable");
      else if (authoredTemp[i] != static_cast<int>(i))
        c.Error(listed, "ID " + std::to_string(authoredTemp[i]) + " is not its place " +
                            std::to_string(i) + " in LevelManager.temp");
    }
  }
}

void Replay(const std::string& resource, const char* what, const BalloonOutcome& out, bool mustWin,
            Report& r) {
  std::string where = resource + ": " + what;
  if (!out.error.empty()) return r.Error(where + ": " + out.error);
  if (mustWin && (!out.won || out.popped))
    return r.Error(where + (out.popped ? " pops the balloon after " +
                                             Num(static_cast<float>(out.seconds)) + " s"
                                       : " does not reach the helicopter"));
  if (!mustWin && out.won) return r.Error(where + " wins");
  r.Note(where +
         (out.won      ? " wins"
          : out.popped ? " pops"
                       : " waits") +
         " after " + Num(static_cast<float>(out.seconds)) + " s");
}

int NumberOf(const std::string& resource) {
  const std::string prefix = kPrefix;
  return resource.rfind(prefix, 0) == 0 ? std::atoi(resource.c_str() + prefix.size()) : 0;
}

// The level file's own object at a reference path ("/Gate/Plank"), or null.
const nlohmann::json* ObjectAt(const nlohmann::json& level, const std::string& path) {
  const nlohmann::json* o = &level;
  size_t at = path.rfind('/', 0) == 0 ? 1 : 0;
  while (o && at < path.size()) {
    size_t end = std::min(path.find('/', at), path.size());
    std::string name = path.substr(at, end - at);
    const nlohmann::json* found = nullptr;
    if (auto it = o->find("children"); it != o->end() && it->is_array())
      for (const auto& child : *it)
        if (child.value("name", "") == name) found = &child;
    o = found;
    at = end + 1;
  }
  return o;
}

// The ID each collectable listed in the LevelManager's `temp` is given in the level file (0
// when it sets none), in list order; the game adds a base per kind when it wakes them, so the
// authored number is read here.
std::vector<int> AuthoredTemp(const nlohmann::json& level) {
  std::vector<int> ids;
  std::vector<const nlohmann::json*> todo{&level};
  while (!todo.empty()) {
    const nlohmann::json* o = todo.back();
    todo.pop_back();
    for (const auto& c : o->value("components", nlohmann::json::array()))
      if (c.value("type", "") == "LevelManager" && c.contains("temp") && c["temp"].is_array()) {
        for (const auto& ref : c["temp"]) {
          int id = 0;
          if (const auto* item = ObjectAt(level, ref.is_string() ? ref.get<std::string>() : ""))
            for (const auto& comp : item->value("components", nlohmann::json::array()))
              if (comp.value("type", "") == "ItemCollected") id = comp.value("ID", 0);
          ids.push_back(id);
        }
        return ids;
      }
    if (auto it = o->find("children"); it != o->end() && it->is_array())
      for (const auto& child : *it) todo.push_back(&child);
  }
  return ids;
}

// Starts a level and runs it until it is placed; nullopt with `error` set when it is not.
std::unique_ptr<HeadlessGame> StartLevel(const Options& options, int number, std::string& error) {
  auto game = std::make_unique<HeadlessGame>(options, kBalloonMode, number);
  if (!game->started()) {
    error = "the game did not start";
    return nullptr;
  }
  if (!game->RunUntil(kPlaceSeconds, Placed)) {
    auto* loader = game::LoadLevel::Instance();
    error = "the level was not placed" +
            (loader && !loader->lastError().empty() ? ": " + loader->lastError() : "");
    return nullptr;
  }
  return game;
}

// Plays a placed level with an input script until it is won or popped; with --shots, a
// picture every half second ("Level_7_solution_03.5.png").
BalloonOutcome PlayPlaced(const Options& options, HeadlessGame& game, int level,
                          const std::string& script, const std::string& label) {
  BalloonOutcome out;
  out.placed = true;
  if (!game.Play(script, kPrefix + std::to_string(level), out.error)) return out;
  engine::World& world = game.world();
  double start = world.time().unscaledTime;
  double nextShot = 0;
  game.RunUntil(kPlaySeconds, [&] {
    if (!options.shots.empty() && world.time().unscaledTime - start >= nextShot - 1e-6) {
      if (auto* renderer = world.Get<engine::Renderer>()) {
        char name[160];
        std::snprintf(name, sizeof name, "/Level_%d_%s_%04.1f.png", level, label.c_str(), nextShot);
        renderer->RequestScreenshot(options.shots + name);
      }
      nextShot += kShotSeconds;
    }
    return Won() || Popped();
  });
  out.seconds = game.world().time().unscaledTime - start;
  // The win is final: a pop in the seconds after it must change nothing, and is not counted.
  out.won = Won();
  out.popped = !out.won && Popped();
  return out;
}

// Plays a placed level tapping only the rig whenever it waits on a checkpoint.
BalloonOutcome TapsOnly(HeadlessGame& game) {
  BalloonOutcome out;
  out.placed = true;
  engine::World& world = game.world();
  // Nothing left over from an earlier run's script may touch the level.
  if (!game.Play("", "no script", out.error)) return out;
  double start = world.time().unscaledTime;
  auto* input = world.Get<engine::Input>();
  while (world.time().unscaledTime - start < kPlaySeconds && !Won() && !Popped()) {
    Balloon* b = CharacterBalloon();
    auto* camera = engine::Camera::Main(world);
    if (b && b->isStop && camera && input) {
      engine::Vec2 s = camera->WorldToScreenPoint(b->transform().position());
      input->QueuePointerDown(0, s);
      game.Run(0.05);
      input->QueuePointerUp(0, s);
    }
    game.Run(0.25);
  }
  out.seconds = world.time().unscaledTime - start;
  out.won = Won();
  out.popped = !out.won && Popped();
  return out;
}

// Starts the level again in the same game, from room 0, by reloading the level scene as the
// in-game retry does; false with `error` set when the new level is not placed.
bool Restart(HeadlessGame& game, std::string& error) {
  BrevikRevive& revive = BrevikRevive::Instance();
  revive.idRoomRevive = 0;
  revive.levelPlay = 0;
  engine::Ref<LevelManager> old(LevelManager::Instance());
  auto* scenes = game::SceneLoadManager::Instance();
  if (!scenes) {
    error = "no scene loader to restart the level with";
    return false;
  }
  if (!game.Play("", "no script", error)) return false;
  scenes->LoadSceneIndex(kBalloonScene);
  if (!game.RunUntil(kPlaceSeconds, [&] { return !old.Get() && Placed(); })) {
    error = "the level was not placed again after a restart";
    return false;
  }
  return true;
}

void CheckBalloonLevel(const std::string& resource, const Options& options, Report& r) {
  int number = NumberOf(resource);
  if (number <= 0) return r.Error(resource + ": not a balloon level path (Brevik/Level/Level_N)");
  std::string solution, losing;
  std::vector<int> authoredTemp;
  {
    engine::World probe(engine::WorldOptions{options.dataRoot});
    auto json = probe.resources().ReadJson(resource);
    if (!json) return r.Error(json.error().Describe());
    solution = json.value().value("solution", "");
    losing = json.value().value("losingPlay", "");
    authoredTemp = AuthoredTemp(json.value());
  }
  // The first level of the mode only teaches the tap; every later one can be lost.
  bool first = number == 1 || number == 101;
  if (solution.empty()) r.Error(resource + ": no recorded solution (root field \"solution\")");
  if (!first && losing.empty())
    r.Error(resource + ": no recorded losing play (root field \"losingPlay\")");
  // One game plays every run of the level, restarting the level scene between them as the
  // in-game retry does: the game's start-up costs several times a run. The losing play and the
  // tap-only run come first, since a win moves the player's progress on.
  std::string error;
  auto game = StartLevel(options, number, error);
  if (!game) return r.Error(resource + ": " + error);
  CheckStructure(game->world(), resource, authoredTemp, r);
  if (!options.replays || !r.ok()) return;
  auto next = [&] {
    if (Restart(*game, error)) return true;
    r.Error(resource + ": " + error);
    return false;
  };
  if (!losing.empty()) {
    BalloonOutcome out = PlayPlaced(options, *game, number, losing, "losing");
    Replay(resource, "the losing play", out, false, r);
    if (out.error.empty() && !out.popped)
      r.Error(resource + ": the losing play never pops the balloon");
    if (!next()) return;
  }
  if (!first) {
    Replay(resource, "tapping only the rig", TapsOnly(*game), false, r);
    if (!next()) return;
  }
  Replay(resource, "the solution", PlayPlaced(options, *game, number, solution, "solution"), true,
         r);
}

void CheckBalloonCampaign(const Campaign& campaign, const Options& options, Report& r) {
  engine::World probe(engine::WorldOptions{options.dataRoot});
  int entries = 0;
  for (size_t i = 0; i < campaign.lv.size(); ++i) {
    int mode = 0, level = 0, background = 0;
    if (std::sscanf(campaign.lv[i].c_str(), "%d-%d-%d", &mode, &level, &background) != 3) continue;
    if (mode != kBalloonMode) continue;
    ++entries;
    std::string path = kPrefix + std::to_string(level);
    if (!probe.resources().Exists(path))
      r.Error("campaign entry " + std::to_string(i + 1) + " \"" + campaign.lv[i] +
              "\" names a level that is not shipped (" + path + ")");
  }
  r.Note(std::to_string(entries) + " balloon entries");
}

}  // namespace

BalloonOutcome PlayBalloon(const Options& options, int level, const std::string& script,
                           const std::string& label) {
  BalloonOutcome out;
  auto game = StartLevel(options, level, out.error);
  if (!game) return out;
  return PlayPlaced(options, *game, level, script, label);
}

BalloonOutcome PlayBalloonTapsOnly(const Options& options, int level) {
  BalloonOutcome out;
  auto game = StartLevel(options, level, out.error);
  if (!game) return out;
  return TapsOnly(*game);
}

bool WriteBalloonSheet(const Options& options, const std::vector<std::string>& levels,
                       const std::string& file, std::string& error) {
  ContactSheet sheet(12, 180, 320);
  for (const auto& resource : levels) {
    int number = NumberOf(resource);
    auto game = StartLevel(options, number, error);
    if (!game) {
      error = resource + ": " + error;
      return false;
    }
    game->Run(kSplashSeconds);
    int rooms = LevelManager::Instance()->roomCount();
    for (int room = 0; room < rooms; ++room) {
      // Shown as the player first sees it: the camera on the room, following nothing.
      if (auto* camera = game::CameraManager::Instance()) {
        camera->OnStartLevelBrevik(room, false);
        camera->targetFollow = nullptr;
      }
      game->Run(0.05);
      if (!sheet.Add(*game, std::to_string(number) + "-" + std::to_string(room + 1), error)) {
        error = resource + ": " + error;
        return false;
      }
    }
  }
  return sheet.Save(file, error);
}
const ModeCheck& BalloonCheck() {
  static const ModeCheck check{"balloon",
                               kBalloonMode,
                               kPrefix,
                               CheckBalloonLevel,
                               CheckBalloonCampaign,
                               WriteBalloonSheet,
                               Placed,
                               [](HeadlessGame& game, int level, const std::string& play) {
                                 BalloonOutcome out =
                                     PlayPlaced(Options{}, game, level, play, "play");
                                 return PlayResult{out.won, out.popped, out.seconds, out.error};
                               }};
  return check;
}

}  // namespace levelcheck
