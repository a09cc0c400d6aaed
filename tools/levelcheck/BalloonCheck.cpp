// Balloon levels: what a level needs to be played room by room, and replays of the recorded
// solution (must win with no pop), the losing play (must pop) and a run that only taps the rig
// free at each checkpoint (must not win). See BalloonCheck.h.
#include "BalloonCheck.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/BalloonMode.h"
#include "modes/balloon/DoorActiveHelicopter.h"
#include "modes/balloon/DoorCompleteGame.h"
#include "modes/balloon/DoorNextRoom.h"
#include "modes/balloon/Helicopter.h"
#include "modes/balloon/ItemController.h"
#include "modes/balloon/LevelManager.h"
#include "modes/balloon/Vanilator.h"
#include "shell/LoadLevel.h"

namespace levelcheck {

using namespace game::balloon;

namespace {

constexpr int kBalloonMode = 1;
constexpr float kRoomHeight = 15;     // one 9:16 screen at the camera's size
constexpr float kHalfWidth = 4.22f;   // half the 9:16 width
constexpr double kPlaceSeconds = 15;  // start-up until the level is placed
constexpr double kPlaySeconds = 45;   // placement until the result, at most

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

void CheckStructure(engine::World& world, const std::string& resource, Report& r) {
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

  std::vector<int> doors(size_t(std::max(rooms, 0)), 0);
  for (auto* door : top.GetComponentsInChildren<DoorNextRoom>(true)) {
    int room = RoomOf(*level, door->transform().position().y);
    if (room != door->ID)
      r.Error(resource + ": room " + std::to_string(room) + ", " + door->gameObject().name() +
              ": a DoorNextRoom with ID " + std::to_string(door->ID) + " in another room");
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
  else if (RoomOf(*level, callers[0]->transform().position().y) != rooms - 1)
    r.Error(resource + ": the DoorActiveHelicopter is not in the last room");
  if (finishes.empty() || RoomOf(*level, finishes[0]->transform().position().y) != rooms - 1)
    r.Error(resource + ": no DoorCompleteGame in the last room");

  std::set<int> checkpointRooms;
  for (auto* go : world.FindGameObjectsWithTag("StopGame")) {
    if (!go->transform().IsChildOf(*root)) continue;
    float y = go->transform().position().y;
    int room = RoomOf(*level, y);
    if (RoomOf(*level, y - LevelManager::kReviveBelow) != room)
      r.Error(resource + ": room " + std::to_string(room) + ", " + go->name() +
              ": its revive start lies outside the room");
    checkpointRooms.insert(room);
  }
  for (int k = 0; k < rooms; ++k)
    if (!checkpointRooms.count(k))
      r.Error(resource + ": room " + std::to_string(k) + " has no checkpoint (\"StopGame\")");

  float startY = root->TransformPoint(level->startPoint).y;
  if (RoomOf(*level, startY) != 0)
    r.Error(resource + ": startPoint " + Num(startY) + " is not in room 0");

  for (auto* item : top.GetComponentsInChildren<ItemController>(true)) {
    engine::Vec2 p = item->transform().position();
    int room = RoomOf(*level, p.y);
    if (room != item->roomID)
      r.Error(resource + ": room " + std::to_string(room) + ", " + item->gameObject().name() +
              ": roomID " + std::to_string(item->roomID) + " is not the room it lies in");
    if (std::abs(p.x) > kHalfWidth)
      r.Error(resource + ": " + item->gameObject().name() + " at x " + Num(p.x) +
              " is outside the 9:16 width");
  }
  for (auto* vent : top.GetComponentsInChildren<Vanilator>(true)) {
    int room = RoomOf(*level, vent->transform().position().y);
    if (room != vent->ID)
      r.Error(resource + ": room " + std::to_string(room) + ", " + vent->gameObject().name() +
              ": ID " + std::to_string(vent->ID) + " is not the room it lies in");
  }
}

void Replay(const Options& options, int number, const std::string& resource, const char* what,
            const BalloonOutcome& out, bool mustWin, Report& r) {
  std::string where = resource + ": " + what;
  if (!out.error.empty()) return r.Error(where + ": " + out.error);
  if (mustWin && (!out.won || out.popped))
    return r.Error(where + (out.popped ? " pops the balloon" : " does not reach the helicopter"));
  if (!mustWin && out.won) return r.Error(where + " wins");
  r.Note(where +
         (out.won      ? " wins"
          : out.popped ? " pops"
                       : " waits") +
         " after " + Num(static_cast<float>(out.seconds)) + " s");
}

int NumberOf(const std::string& resource) {
  const std::string prefix = "Brevik/Level/Level_";
  return resource.rfind(prefix, 0) == 0 ? std::atoi(resource.c_str() + prefix.size()) : 0;
}

void CheckBalloonLevel(const std::string& resource, const Options& options, Report& r) {
  int number = NumberOf(resource);
  if (number <= 0) return r.Error(resource + ": not a balloon level path (Brevik/Level/Level_N)");
  std::string solution, losing;
  {
    engine::World probe(engine::WorldOptions{options.dataRoot});
    auto json = probe.resources().ReadJson(resource);
    if (!json) return r.Error(json.error().Describe());
    solution = json.value().value("solution", "");
    losing = json.value().value("losingPlay", "");
  }
  {
    HeadlessGame game(options, kBalloonMode, number);
    if (!game.started()) return r.Error(resource + ": the game did not start");
    if (!game.RunUntil(kPlaceSeconds, Placed)) {
      auto* loader = game::LoadLevel::Instance();
      return r.Error(resource + ": not placed" +
                     (loader && !loader->lastError().empty() ? ": " + loader->lastError() : ""));
    }
    CheckStructure(game.world(), resource, r);
  }
  // The first level of the mode only teaches the tap; every later one can be lost.
  bool first = number == 1 || number == 101;
  if (solution.empty()) r.Error(resource + ": no recorded solution (root field \"solution\")");
  if (!first && losing.empty())
    r.Error(resource + ": no recorded losing play (root field \"losingPlay\")");
  if (!options.replays || !r.ok()) return;
  Replay(options, number, resource, "the solution", PlayBalloon(options, number, solution), true,
         r);
  if (!losing.empty()) {
    BalloonOutcome out = PlayBalloon(options, number, losing);
    Replay(options, number, resource, "the losing play", out, false, r);
    if (out.error.empty() && !out.popped)
      r.Error(resource + ": the losing play never pops the balloon");
  }
  if (!first)
    Replay(options, number, resource, "tapping only the rig", PlayBalloonTapsOnly(options, number),
           false, r);
}

}  // namespace

BalloonOutcome PlayBalloon(const Options& options, int level, const std::string& script) {
  BalloonOutcome out;
  HeadlessGame game(options, kBalloonMode, level);
  if (!game.started() || !game.RunUntil(kPlaceSeconds, Placed)) {
    out.error = "the level was not placed";
    return out;
  }
  out.placed = true;
  PlayPlaced(game, level, script, out);
  return out;
}

void PlayPlaced(HeadlessGame& game, int level, const std::string& script, BalloonOutcome& out) {
  if (!game.Play(script, "Brevik/Level/Level_" + std::to_string(level), out.error)) return;
  double start = game.world().time().unscaledTime;
  game.RunUntil(kPlaySeconds, [] { return Won() || Popped(); });
  out.seconds = game.world().time().unscaledTime - start;
  // The win is final: a pop in the seconds after it must change nothing, and is not counted.
  out.won = Won();
  out.popped = !out.won && Popped();
}

BalloonOutcome PlayBalloonTapsOnly(const Options& options, int level) {
  BalloonOutcome out;
  HeadlessGame game(options, kBalloonMode, level);
  if (!game.started() || !game.RunUntil(kPlaceSeconds, Placed)) {
    out.error = "the level was not placed";
    return out;
  }
  out.placed = true;
  engine::World& world = game.world();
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

const ModeCheck& BalloonCheck() {
  static const ModeCheck check{"balloon",
                               kBalloonMode,
                               "Brevik/Level/Level_",
                               CheckBalloonLevel,
                               {},
                               Placed,
                               [](HeadlessGame& game, int level, const std::string& play) {
                                 BalloonOutcome out;
                                 PlayPlaced(game, level, play, out);
                                 return PlayResult{out.won, out.popped, out.seconds, out.error};
                               }};
  return check;
}

}  // namespace levelcheck
