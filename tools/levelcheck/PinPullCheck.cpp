// Pull-the-pin levels: what a level needs to be fair and readable, its recorded plays replayed
// through the real input path (the solution must win, the losing play must lose, doing
// nothing must not win), an optional search over pull orders, and a contact sheet. See
// PinPullCheck.h.
#include "PinPullCheck.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include "ContactSheet.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "modes/pinpull/BalloonPinPull.h"
#include "modes/pinpull/CameraPinPullController.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/ChestIngamePinPullController.h"
#include "modes/pinpull/CoinIngamePinPull.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/ItemPinPullController.h"
#include "modes/pinpull/KeyInGamePinPull.h"
#include "modes/pinpull/LevelPinPullController.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullComponents.h"
#include "modes/pinpull/PoliceEnemy.h"
#include "modes/pinpull/Rope.h"
#include "modes/pinpull/StickBarrier.h"
#include "modes/pinpull/StickBarrierMoveTrackController.h"
#include "modes/pinpull/TriggerPlayerMove.h"
#include "shell/LoadLevel.h"
#include "shell/UserConfig.h"
#include "ui/IngameMenu.h"

namespace levelcheck {

using namespace game::pinpull;

namespace {

constexpr int kPinPullMode = 3;
constexpr double kPlaceSeconds = 20;     // start-up, placement and the intro, at most
constexpr double kDefaultPatience = 12;  // after the last pull, for the result
constexpr double kIdleSeconds = 8;       // doing nothing must not win in this long
constexpr double kSearchGap = 1.2;       // between pulls when searching ...
constexpr double kPatientGap = 4.0;      // ... and again, waiting longer
constexpr float kGroundBelow = 0.35f;    // the hero's feet are at most this far above ground
constexpr float kOverlapSlack = 0.04f;   // resting contact, not overlap
// Kept free along each edge of the view, in world units.
constexpr float kViewMargin = 0.05f;
// Used for reading a level's number, for building a path from a number and as the mode's folder,
// so the three stay in step.
const std::string kPrefix = "PinPullLevels/Level_";

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// "PinPullLevels/Level_12" gives 12. Another prefix, or no digits after it, gives 0, which
// CheckPinPullLevel turns down as not a level path.
int LevelNumber(const std::string& resource) {
  return resource.rfind(kPrefix, 0) == 0 ? std::atoi(resource.c_str() + kPrefix.size()) : 0;
}

// True once the level stands and the intro has handed over. Passed to RunUntil as the condition to
// wait for; the null checks matter because it is asked from the first frames on, when the managers
// may not exist yet.
bool PlayBegun() {
  auto* g = GamePinPullManager::Instance();
  auto* l = LevelPinPullManager::Instance();
  return g && l && l->levelSpawn && g->IsPlaying && !g->IsIntro;
}

engine::GameObject* LevelRoot() {
  auto* l = LevelPinPullManager::Instance();
  return l ? l->levelSpawn.Get() : nullptr;
}

// One line of a recorded play: a pin to pull, or a command of the input-script grammar.
struct Step {
  // Seconds from when the player gets control, not from placement: PlayPlaced takes its start time
  // after the intro.
  double at = 0;
  std::string pin;      // set for "pull NAME" and "cut NAME"
  bool cut = false;     // "cut NAME": a finger swept across the rope NAME
  std::string command;  // the rest of any other line
  int line = 0;
};

// Turns "2.5 pull PinA  # first" into at 2.5 and pin "PinA". Everything from '#' on is dropped and
// blank lines are skipped, yet both count for the line numbers in messages. Equal times are
// allowed, earlier ones are not, because PlayPlaced works through the steps in order. An empty
// text is a valid play with no steps, which is how doing nothing is replayed.
bool ParsePlay(const std::string& text, std::vector<Step>& steps, std::string& error) {
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    Step s;
    s.line = n;
    std::string verb;
    if (!(words >> s.at)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = "line " + std::to_string(n) +
              ": expected \"SECONDS pull PIN\", \"SECONDS cut ROPE\" or a script command";
      return false;
    }
    if (!(words >> verb)) {
      error = "line " + std::to_string(n) + ": a time with no command";
      return false;
    }
    if (verb == "pull" || verb == "cut") {
      s.cut = verb == "cut";
      if (!(words >> s.pin)) {
        error = "line " + std::to_string(n) + ": \"" + verb + "\" needs a " +
                (s.cut ? "rope" : "pin") + " name";
        return false;
      }
    } else {
      std::string rest;
      std::getline(words, rest);
      // The rest of the line keeps its leading space, so "tap" and " 100 200" join up to "tap 100
      // 200" again. The command itself is not checked here; the script parser does that when the
      // step is played.
      s.command = verb + rest;
    }
    if (!steps.empty() && s.at < steps.back().at) {
      error = "line " + std::to_string(n) + ": times must not go back";
      return false;
    }
    steps.push_back(std::move(s));
  }
  return true;
}

// A track pin goes by the name of the part it was placed as (its bar is that part's child).
std::string TrackName(const StickBarrierMoveTrackController& track) {
  engine::Transform* part = track.transform().parent();
  // The parent's name counts only if that parent is not the level root itself, which has the level
  // controller, and has a parent of its own. Otherwise the track's own name is used. PinNames uses
  // the same rule, so the names it lists can be found again by FindPin.
  bool placed =
      part && part->parent() && !part->gameObject().GetComponent<LevelPinPullController>();
  return placed ? part->gameObject().name() : track.gameObject().name();
}

engine::Transform* FindPin(engine::GameObject& level, const std::string& name) {
  // Plain pins are searched first, so one of them wins over a track pin of the same name.
  for (auto* pin : level.GetComponentsInChildren<StickBarrier>(true))
    if (pin->gameObject().name() == name) return &pin->transform();
  for (auto* track : level.GetComponentsInChildren<StickBarrierMoveTrackController>(true))
    if (TrackName(*track) == name) return &track->transform();
  return nullptr;
}

Rope* FindRope(engine::GameObject& level, const std::string& name) {
  for (auto* rope : level.GetComponentsInChildren<Rope>(true))
    if (rope->gameObject().name() == name) return rope;
  return nullptr;
}

// Where a world point is in the input script's pixels (y from the top).
bool ToScript(engine::World& world, engine::Vec2 at, engine::Vec2& pixel) {
  auto* cam = CameraPinPullController::Instance();
  auto* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return false;
  engine::Vec2 s = camera->WorldToScreenPoint(at);
  // Screen points count y from the bottom, the script from the top: on a screen 1920 high, y 1500
  // becomes 420.
  pixel = {s.x, camera->ScreenSize().y - s.y};
  (void)world;
  return true;
}

// ---- structure ----

void CheckCounts(LevelPinPullController& c, const std::string& file, Report& r) {
  // FindAll writes its own counts and hero into the controller, so the authored values are saved
  // first and put back at the end. The same game goes on into its intro after this check and
  // should run with what the level file says.
  int authored[3] = {c.totalCoin, c.totalStickBarrie, c.totalEnemy};
  auto hero = c.charBase;
  c.FindAll();
  const char* names[3] = {"totalCoin", "totalStickBarrie", "totalEnemy"};
  int found[3] = {c.totalCoin, c.totalStickBarrie, c.totalEnemy};
  for (int i = 0; i < 3; ++i)
    if (authored[i] != found[i])
      r.Error(file + ": LevelPinPullController." + names[i] + " is " + std::to_string(authored[i]) +
              ", the level holds " + std::to_string(found[i]));
  if (!hero) r.Error(file + ": LevelPinPullController.charBase names no hero");
  c.totalCoin = authored[0];
  c.totalStickBarrie = authored[1];
  c.totalEnemy = authored[2];
  c.charBase = hero;
}

void CheckHeroOnGround(engine::World& world, CharacterPinPullBase& hero, const std::string& file,
                       Report& r) {
  auto* physics = engine::PhysicsWorld::Of(world);
  engine::Vec2 feet = hero.transform().position();
  engine::LayerMask ground = world.layers().GetMask({"Ground", "Wall", "Pin", "Stone", "Obstacle"});
  // The ray starts 0.2 above the feet so that feet sunk slightly into the floor still find it, and
  // ends 0.35 below them. With feet at y 1.00 it covers 1.20 down to 0.65.
  auto hit = physics->Raycast(feet + engine::Vec2{0, 0.2f}, {0, -1}, 0.2f + kGroundBelow, ground);
  if (!hit.collider)
    r.Error(file + ": the hero starts at (" + Num(feet.x) + ", " + Num(feet.y) +
            ") with no ground under his feet");
}

// Triggers and liquid particles are meant to share space with other things, and a collider without
// a body cannot be pushed out of an overlap, so none of these is tested as the overlapping part.
bool IsSolidOnBody(const engine::Collider2D& c) {
  return !c.isTrigger && c.isSimulated() && !c.isLiquidParticle() && c.attachedRigidbody();
}

void CheckNoOverlap(engine::World& world, engine::GameObject& level, const std::string& file,
                    Report& r) {
  auto* physics = engine::PhysicsWorld::Of(world);
  for (auto* c : level.GetComponentsInChildren<engine::Collider2D>()) {
    if (!IsSolidOnBody(*c) || c->attachedRigidbody()->bodyType != engine::RigidbodyType2D::Dynamic)
      continue;
    engine::Rect b = c->bounds();
    // Shrunk by the slack on every side, so a body merely resting on another is not reported: a
    // crate 0.50 wide is tested as 0.42. Bodies no more than 0.08 wide or high have nothing left
    // and are skipped.
    engine::Vec2 size{b.width - 2 * kOverlapSlack, b.height - 2 * kOverlapSlack};
    if (size.x <= 0 || size.y <= 0) continue;
    for (auto* other : physics->OverlapBoxAll(b.Center(), size, 0)) {
      if (other == c || other->isTrigger || other->isLiquidParticle()) continue;
      // Parts of one body may overlap each other freely, and so may layers that do not collide.
      if (other->attachedRigidbody() == c->attachedRigidbody()) continue;
      if (physics->GetIgnoreLayerCollision(c->layer(), other->layer())) continue;
      // The query used only the bounding box, which for a round or turned shape is larger than the
      // shape. A real contact is asked for here, or the box's centre lying inside the other
      // collider, before it counts as an overlap.
      if (!c->IsTouching(*other) && !other->OverlapPoint(b.Center())) continue;
      r.Error(file + ": " + c->gameObject().name() + " overlaps " + other->gameObject().name() +
              " at the start");
    }
  }
}

// The things the player must see: pins, characters other than the walking-in hero, pickups
// and the exit.
void CheckInView(engine::World& world, engine::GameObject& level, CharacterPinPullBase* hero,
                 const std::string& file, Report& r) {
  auto* cam = CameraPinPullController::Instance();
  auto* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return r.Error(file + ": no camera to check the view with");
  engine::Rect view = camera->ViewRect();
  view.x += kViewMargin;
  view.y += kViewMargin;
  view.width -= 2 * kViewMargin;
  view.height -= 2 * kViewMargin;
  // Two opposite corners are enough, as both rectangles are aligned to the axes.
  auto inside = [&](const engine::Rect& b) {
    return view.Contains({b.x, b.y}) && view.Contains({b.x + b.width, b.y + b.height});
  };
  std::vector<engine::GameObject*> seen;
  auto check = [&](engine::Component* part) {
    engine::GameObject& go = part->gameObject();
    // The hero and everything below him are left out, since he may still be walking in.
    if (hero && (&go == &hero->gameObject() || go.transform().IsChildOf(hero->transform()))) return;
    // One object can carry several of the component types listed below; remembering it keeps it
    // from being reported twice.
    if (std::find(seen.begin(), seen.end(), &go) != seen.end()) return;
    seen.push_back(&go);
    for (auto* c : go.GetComponentsInChildren<engine::Collider2D>())
      if (c->isSimulated() && !inside(c->bounds())) {
        r.Error(file + ": " + go.name() + " reaches outside the resting view at 9:16");
        return;
      }
  };
  // A pin's touch grip may run off the screen's edge; its bar and handle may not.
  for (auto* pin : level.GetComponentsInChildren<StickBarrier>()) {
    auto* bar = pin->GetComponent<engine::Collider2D>();
    engine::Transform* handle = pin->transform().Find("Handle");
    if ((bar && !inside(bar->bounds())) ||
        (handle && !inside({handle->position().x, handle->position().y, 0, 0})))
      r.Error(file + ": pin " + pin->gameObject().name() +
              " reaches outside the resting view at 9:16");
  }
  for (auto* x : level.GetComponentsInChildren<EnemyPinPullBase>()) check(x);
  for (auto* x : level.GetComponentsInChildren<CoinIngamePinPull>()) check(x);
  for (auto* x : level.GetComponentsInChildren<KeyInGamePinPull>()) check(x);
  for (auto* x : level.GetComponentsInChildren<ChestIngamePinPullController>()) check(x);
  for (auto* x : level.GetComponentsInChildren<ItemPinPullController>()) check(x);
  for (auto* x : level.GetComponentsInChildren<BalloonPinPull>()) check(x);
  for (auto* x : level.GetComponentsInChildren<TriggerPlayerMove>())
    if (x->moveType == MoveType::EndGame) check(x);
  (void)world;
}

void CheckPlayNames(const std::string& play, const char* what, engine::GameObject& level,
                    const std::string& file, Report& r) {
  // Only pulls and cuts name an object, so script commands pass through here after parsing. The
  // names are looked up before any replay, which gives a message with the line number instead of a
  // play that stops halfway.
  std::vector<Step> steps;
  std::string error;
  if (!ParsePlay(play, steps, error)) return r.Error(file + ": " + what + ": " + error);
  for (const auto& s : steps)
    if (!s.pin.empty() && (s.cut ? !FindRope(level, s.pin) : !FindPin(level, s.pin)))
      r.Error(file + ": " + what + " line " + std::to_string(s.line) + ": no " +
              (s.cut ? "rope" : "pin") + " called \"" + s.pin + "\" in the level");
}

void Replay(const Options& options, int number, const std::string& file, const char* what,
            const std::string& play, int mustBe, Report& r) {
  // mustBe: 1 win, -1 lose, 0 anything but a win
  std::string label = mustBe == 1 ? "solution" : mustBe == -1 ? "losing" : "idle";
  // The idle run has no steps, so its patience is the whole time it is watched. The label only
  // goes into the names of the pictures.
  PinPullOutcome out = PlayPinPull(options, number, play, mustBe == 0 ? kIdleSeconds : 12, label);
  std::string where = file + ": " + what;
  // What is wrong with an outcome, or nothing.
  auto fault = [&](const PinPullOutcome& o) -> std::string {
    // A step that could not be played comes before any result, because the outcome then says
    // nothing about the level. Otherwise the text names what happened instead: a losing play that
    // wins gives " wins after 6.40 s".
    if (!o.error.empty()) return ": " + o.error;
    std::string after = " after " + Num(o.seconds) + " s";
    if (mustBe == 1 && !o.won) return (o.lost ? " loses" : " has no result") + after;
    if (mustBe == -1 && !o.lost) return (o.won ? " wins" : " has no result") + after;
    if (mustBe == 0 && o.won) return " wins: the level plays itself";
    return {};
  };
  auto judge = [&](const PinPullOutcome& o, const std::string& at) {
    std::string f = fault(o);
    if (!f.empty()) r.Error(at + f);
    return f.empty();
  };
  if (!judge(out, where)) return;
  r.Note(where +
         (out.won    ? " wins"
          : out.lost ? " loses"
                     : " has no result") +
         " after " + Num(out.seconds) + " s");
  // An officer's weapon is drawn at random when the level starts; where one attacked, the
  // play must end the same with each of the three.
  if (mustBe == 0 || !out.officerAttacked) return;
  // The weapon already drawn was judged above and is skipped. When the officers carried different
  // ones, drawnWeapon is -1 and all three are run. The first that changes the result ends the
  // loop.
  for (int weapon = 0; weapon < 3; ++weapon) {
    if (weapon == out.drawnWeapon) continue;
    PinPullOutcome armed = PlayPinPull(options, number, play, 12, "", weapon);
    if (!judge(armed, where + " with weapon " + std::to_string(weapon))) return;
  }
  r.Note(where + ": the same with every police weapon");
}

// Works from cheap to costly: the file's text, the level as placed, the level after its intro,
// then the search and the replays. Problems that leave nothing to look at return at once; the
// others are collected, so one run can report several.
void CheckPinPullLevel(const std::string& resource, const Options& options, Report& r) {
  int number = LevelNumber(resource);
  std::string file = resource + ".json";
  if (number <= 0) return r.Error(resource + ": not a pull-the-pin level path (" + kPrefix + "N)");
  std::string solution, losing;
  {
    // This world lives only for the block, so it is gone before the game below starts its own.
    engine::World probe(engine::WorldOptions{options.dataRoot});
    RegisterPinPullComponents(probe.registry());
    auto json = probe.resources().ReadJson(resource);
    if (!json) return r.Error(json.error().Describe());
    solution = json.value().value("solution", "");
    losing = json.value().value("losingPlay", "");
  }
  {
    HeadlessGame game(options, kPinPullMode, number);
    if (!game.started()) return r.Error(resource + ": the game did not start");
    // Stops on the frame the level appears, so the counts, the hero's footing and overlaps are
    // checked before the intro has had time to move things. The view is checked only after the
    // intro, when the camera rests.
    if (!game.RunUntil(kPlaceSeconds, [] { return LevelRoot() != nullptr; })) {
      auto* loader = game::LoadLevel::Instance();
      return r.Error(resource + ": not placed" +
                     (loader && !loader->lastError().empty() ? ": " + loader->lastError() : ""));
    }
    engine::GameObject* level = LevelRoot();
    auto* ctrl = level->GetComponent<LevelPinPullController>();
    if (!ctrl) return r.Error(file + ": the root has no LevelPinPullController");
    CheckCounts(*ctrl, file, r);
    if (auto* hero = ctrl->charBase.Get()) CheckHeroOnGround(game.world(), *hero, file, r);
    CheckNoOverlap(game.world(), *level, file, r);
    // A win moves the saved level number on, so a change during the wait means the level was won
    // without the player.
    const int before = game::UserConfig::Instance().LevelPullThePin();
    if (!game.RunUntil(kPlaceSeconds, PlayBegun)) {
      auto* g = GamePinPullManager::Instance();
      if (game::UserConfig::Instance().LevelPullThePin() != before)
        return r.Error(file + ": won during the intro, by doing nothing: the level plays itself");
      if (g && g->IsLose)
        return r.Error(file + ": lost during the intro, before any pin is pulled");
      return r.Error(file + ": the intro never hands over to the player");
    }
    CheckInView(game.world(), *level, ctrl->charBase.Get(), file, r);
    CheckPlayNames(solution, "solution", *level, file, r);
    CheckPlayNames(losing, "losingPlay", *level, file, r);
  }
  if (solution.empty()) r.Error(file + ": no recorded solution (root field \"solution\")");
  // Levels 1 to 3 may go without a losing play; from 4 on there must be a way to fail.
  if (number >= 4 && losing.empty())
    r.Error(file + ": no recorded losing play (root field \"losingPlay\")");
  if (options.search) {
    PullSearch s = SearchPullOrders(options, number, 0);
    if (!s.error.empty()) r.Error(file + ": search: " + s.error);
    std::string shortest;
    for (const auto& p : s.shortestWin) shortest += (shortest.empty() ? "" : " ") + p;
    r.Note("search: " + std::to_string(s.orders) + " orders of " + std::to_string(s.pins.size()) +
           " pins, " + std::to_string(s.wins) + " win, " + std::to_string(s.losses) + " lose, " +
           std::to_string(s.undecided) +
           " undecided; shortest win: " + (shortest.empty() ? "none" : shortest));
    if (s.wins == 0) r.Error(file + ": no order of its pins wins");
    // From level 4 on, at least one order must lose or stay undecided.
    if (number >= 4 && s.orders > 0 && s.wins == s.orders)
      r.Error(file + ": every order of its pins wins");
  }
  // Replays need a report with no errors so far, including any from the search: playing a level
  // already known to be broken would only add follow-on errors.
  if (!options.replays || !r.ok()) return;
  Replay(options, number, file, "the solution", solution, 1, r);
  if (!losing.empty()) Replay(options, number, file, "the losing play", losing, -1, r);
  Replay(options, number, file, "doing nothing", "", 0, r);
}

}  // namespace

std::vector<std::string> PinNames(const Options& options, const std::string& resource,
                                  std::string& error, std::vector<bool>* counted,
                                  std::vector<bool>* rope) {
  std::vector<std::string> names;
  HeadlessGame game(options, kPinPullMode, LevelNumber(resource));
  if (!game.started() || !game.RunUntil(kPlaceSeconds, [] { return LevelRoot() != nullptr; })) {
    error = resource + ": not placed";
    return names;
  }
  engine::GameObject* level = LevelRoot();
  // The names and the two optional flag lists grow together, so index i means the same pin in all
  // of them; SearchPullOrders depends on that. Ropes are never counted pins, hence the fixed
  // false.
  auto add = [&](const engine::Component* pin, bool counts, bool isRope) {
    auto* track = dynamic_cast<const StickBarrierMoveTrackController*>(pin);
    names.push_back(track ? TrackName(*track) : pin->gameObject().name());
    if (counted) counted->push_back(counts);
    if (rope) rope->push_back(isRope);
  };
  for (auto* pin : level->GetComponentsInChildren<StickBarrier>(true))
    add(pin, pin->canApartTotalStick, false);
  for (auto* track : level->GetComponentsInChildren<StickBarrierMoveTrackController>(true))
    add(track, track->canApartTotalStick, false);
  for (auto* r : level->GetComponentsInChildren<Rope>(true)) add(r, false, true);
  return names;
}

namespace {

// The chest reward, when a chest's coins bring it on screen, is taken as a player takes it:
// the free chest, then "no thanks" to the offer that follows. Taps go through the real input
// path, a press one frame and the release the next.
struct ChestRewardTaker {
  engine::Vec2 pendingUp{};
  bool pressing = false;
  bool seen = false;  // the reward came up during the play

  // Called between frames by PlayPlaced. A press is remembered in pressing and released at the
  // same point on the next call, before anything else is looked at, so the button sees a full tap
  // even if the menu has changed meanwhile.
  void Frame(engine::World& world) {
    auto* input = world.Get<engine::Input>();
    if (!input) return;
    if (pressing) {
      input->QueuePointerUp(0, pendingUp);
      pressing = false;
      return;
    }
    auto* menu = game::IngameMenu::Instance();
    if (!menu || !menu->objChest || !menu->objChest->activeInHierarchy()) return;
    seen = true;
    // The order matters: the free chest is tried first, and the refusal is reached only when that
    // button is gone, inactive or not interactable.
    for (engine::Button* b : {menu->btnFreeChest.Get(), menu->btnLoseChest.Get()}) {
      if (!b || !b->gameObject().activeInHierarchy() || !b->interactable) continue;
      auto* rt = b->GetComponent<engine::RectTransform>();
      if (!rt) continue;
      pendingUp = rt->ScreenCenter();
      input->QueuePointerDown(0, pendingUp);
      pressing = true;
      return;
    }
  }
};

// Whether an officer is attacking: only then can his weapon change what happens.
bool AnOfficerAttacks(engine::GameObject& level) {
  for (auto* police : level.GetComponentsInChildren<PoliceEnemy>())
    if (police->IsAttacking()) return true;
  return false;
}

// The weapon every officer of the level carries, or -1 when they differ or there are none.
int OnlyWeapon(engine::GameObject& level) {
  int weapon = -1;
  for (auto* police : level.GetComponentsInChildren<PoliceEnemy>()) {
    if (weapon >= 0 && police->weaponType != weapon) return -1;
    weapon = police->weaponType;
  }
  return weapon;
}

// Every officer of the level carries `weapon` (0 baton, 1 electric baton, 2 gun) from now on.
void ArmOfficers(engine::GameObject& level, int weapon) {
  for (auto* police : level.GetComponentsInChildren<PoliceEnemy>()) {
    police->weaponType = weapon;
    // An officer in the middle of a run or an attack is not interrupted; the others are sent back
    // to idle with the new weapon.
    if (!police->IsRunning() && !police->IsAttacking()) police->Idle();
  }
}

// The input-script line that performs a step now: a tap on a pin, a sweep across a rope, or
// the script command as written.
bool StepCommand(engine::World& world, const Step& s, std::string& command, std::string& error) {
  // Built when the step is due, not when the play is parsed, because pins, ropes and the camera
  // may have moved by then. Returns false with a message when the object is gone or there is no
  // camera.
  command = s.command;
  if (s.pin.empty()) return true;
  engine::GameObject* root = LevelRoot();
  const std::string where = "line " + std::to_string(s.line) + ": ";
  if (s.cut) {
    Rope* rope = root ? FindRope(*root, s.pin) : nullptr;
    auto links = rope ? rope->Links() : std::vector<engine::GameObject*>{};
    if (links.empty()) {
      error = where + "no rope called \"" + s.pin + "\" still hanging";
      return false;
    }
    // Across the middle link, from well clear of the rope on one side to the other.
    engine::Vec2 middle = links[links.size() / 2]->transform().position();
    engine::Vec2 from, to;
    if (!ToScript(world, middle - engine::Vec2{0.8f, 0}, from) ||
        !ToScript(world, middle + engine::Vec2{0.8f, 0}, to)) {
      error = where + "no camera";
      return false;
    }
    command =
        "drag " + Num(from.x) + " " + Num(from.y) + " " + Num(to.x) + " " + Num(to.y) + " 0.2";
    return true;
  }
  engine::Transform* pin = root ? FindPin(*root, s.pin) : nullptr;
  engine::Vec2 pixel;
  if (!pin || !ToScript(world, pin->position(), pixel)) {
    error = where + "no pin called \"" + s.pin + "\"";
    return false;
  }
  command = "tap " + Num(pixel.x) + " " + Num(pixel.y);
  return true;
}

// Plays the steps in a game whose level is placed and in play, until it is won or lost or
// `patience` seconds after the last step (longer while the chest reward is taken).
void PlayPlaced(HeadlessGame& game, const Options& options, int level,
                const std::vector<Step>& steps, double patience, const std::string& label,
                PinPullOutcome& out) {
  engine::World& world = game.world();
  // The level number is the sign of a win: it is compared with this value, so it must be read
  // before the first step.
  const int before = game::UserConfig::Instance().LevelPullThePin();
  const double start = world.time().unscaledTime;
  double nextShot = 0;
  ChestRewardTaker chest;
  // RunUntil's condition, but with work of its own: it asks for pictures, takes the chest reward
  // and notes attacking officers before it gives the result. It must therefore be the condition
  // for every wait in this function, or those would be missed during that wait.
  auto over = [&] {
    if (!options.shots.empty() && !label.empty() &&
        world.time().unscaledTime - start >= nextShot - 1e-6) {
      if (auto* renderer = world.Get<engine::Renderer>()) {
        char name[160];
        std::snprintf(name, sizeof name, "/Level_%d_%s_%02d.png", level, label.c_str(),
                      static_cast<int>(nextShot));
        renderer->RequestScreenshot(options.shots + name);
      }
      nextShot += 1;
    }
    chest.Frame(world);
    if (engine::GameObject* root = LevelRoot(); root && AnOfficerAttacks(*root))
      out.officerAttacked = true;
    auto* g = GamePinPullManager::Instance();
    out.won = game::UserConfig::Instance().LevelPullThePin() != before;
    // A win takes precedence, so won and lost are never both set.
    out.lost = !out.won && g && g->IsLose;
    return out.won || out.lost;
  };
  for (const Step& s : steps) {
    // Waits are measured from the common start, so delays do not add up: with start 5.0, a step at
    // 1.5 and the clock at 5.9, it waits 0.6. A step already due waits for nothing. If the result
    // comes first, the remaining steps are dropped and the wait after the loop returns at once.
    if (game.RunUntil(start + s.at - world.time().unscaledTime, over)) break;
    std::string command;
    if (!StepCommand(world, s, command, out.error)) return;
    // Time 0 means now, as script times count from the moment the script is set.
    if (!game.Play("0 " + command + "\n", "play", out.error)) return;
  }
  // The chest reward takes a while to open and close: wait it out once.
  if (!game.RunUntil(patience, over) && chest.seen) game.RunUntil(patience, over);
  out.seconds = world.time().unscaledTime - start;
}

}  // namespace

// Plays one recorded play in a fresh game of its own, so nothing carries over between replays. The
// play is parsed first, which spares starting a game for a text that cannot be read. When error is
// set, won and lost should not be relied on.
PinPullOutcome PlayPinPull(const Options& options, int level, const std::string& play,
                           double patience, const std::string& label, int weapon) {
  PinPullOutcome out;
  std::vector<Step> steps;
  if (!ParsePlay(play, steps, out.error)) return out;
  HeadlessGame game(options, kPinPullMode, level);
  if (!game.started() || !game.RunUntil(kPlaceSeconds, PlayBegun)) {
    auto* loader = game::LoadLevel::Instance();
    out.error = "the level was not placed or its intro never ended" +
                (loader && !loader->lastError().empty() ? ": " + loader->lastError() : "");
    return out;
  }
  out.placed = true;
  // Done after the intro and before the first step, so the whole play runs with this weapon. A
  // negative one leaves the draw as it is, and the next line records what was carried.
  if (weapon >= 0) ArmOfficers(*LevelRoot(), weapon);
  out.drawnWeapon = OnlyWeapon(*LevelRoot());
  PlayPlaced(game, options, level, steps, patience, label, out);
  return out;
}

namespace {
// For a game that is already running with its level in play: it neither starts one nor waits for
// the intro. The default options hold no picture folder, so no screenshots are taken.
PlayResult PlayInGame(HeadlessGame& game, int level, const std::string& play) {
  PinPullOutcome out;
  std::vector<Step> steps;
  if (ParsePlay(play, steps, out.error))
    PlayPlaced(game, Options{}, level, steps, kDefaultPatience, "", out);
  return {out.won, out.lost, out.seconds, out.error};
}
}  // namespace

PullSearch SearchPullOrders(const Options& options, int level, int threads) {
  PullSearch s;
  std::vector<bool> counted, rope;
  s.pins = PinNames(options, kPrefix + std::to_string(level), s.error, &counted, &rope);
  if (!s.error.empty()) return s;
  // Every order of every choice of pins that pulls all the counted ones (a level is never won
  // with a counted pin still in); the others are traps or optional.
  std::vector<std::vector<std::string>> orders;
  const size_t n = s.pins.size();
  // Each bit of choice stands for one pin. With A and B counted and C optional, only {A, B} and
  // {A, B, C} are complete, which gives 2 + 6 = 8 orders. The number grows factorially: five
  // counted pins alone make 120. Starting at 1 leaves out pulling nothing.
  for (uint32_t choice = 1; choice < (1u << n); ++choice) {
    std::vector<std::string> order;
    bool complete = true;
    for (size_t i = 0; i < n; ++i) {
      if (choice & (1u << i))
        order.push_back(s.pins[i]);
      else if (counted[i])
        complete = false;
    }
    if (!complete) continue;
    // next_permutation runs from the sorted order to the last one, so without the sort the earlier
    // orders would be missed.
    std::sort(order.begin(), order.end());
    do orders.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
  }
  s.orders = static_cast<int>(orders.size());
  // Sized before the threads start, and each worker writes only the entries it drew, so no lock is
  // needed.
  std::vector<int> result(orders.size(), 0);  // 1 win, -1 lose, 0 undecided
  std::atomic<size_t> next{0};
  std::mutex errorLock;
  auto work = [&] {
    // The atomic counter hands every index to exactly one worker, and a free worker simply takes
    // the next.
    for (size_t i = next++; i < orders.size(); i = next++) {
      // A quick player first, then one who waits for each pull to play out.
      PinPullOutcome out;
      // Three pins are pulled at 0.30, 1.50 and 2.70, then at 0.30, 4.30 and 8.30. A win or an
      // error at the quick pace skips the second run; otherwise the patient run's result is the
      // one that stands.
      for (double gap : {kSearchGap, kPatientGap}) {
        std::string play;
        double at = 0.3;
        for (const auto& pin : orders[i]) {
          size_t k = std::find(s.pins.begin(), s.pins.end(), pin) - s.pins.begin();
          play += Num(at) + (rope[k] ? " cut " : " pull ") + pin + "\n";
          at += gap;
        }
        out = PlayPinPull(options, level, play);
        if (out.won || !out.error.empty()) break;
      }
      if (!out.error.empty()) {
        // Workers share the one error text. A later error replaces an earlier one, and the other
        // orders are still played.
        std::lock_guard lock(errorLock);
        s.error = out.error;
      }
      result[i] = out.won ? 1 : out.lost ? -1 : 0;
    }
  };
  // Half the hardware threads, between 1 and 4: 16 give 4, 6 give 3, and an unknown count,
  // reported as 0, gives 1.
  int workers =
      threads > 0 ? threads
                  : std::max(1, std::min<int>(
                                    4, static_cast<int>(std::thread::hardware_concurrency() / 2)));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too; with one worker no thread is made.
  for (int i = 1; i < workers; ++i) pool.emplace_back(work);
  work();
  // Every thread must be done before the results and the error are read.
  for (auto& t : pool) t.join();
  for (size_t i = 0; i < orders.size(); ++i) {
    if (result[i] == 1) {
      ++s.wins;
      // Only a strictly shorter win replaces the one held, so among equals the first in the list
      // stays, whichever thread finished first.
      if (s.shortestWin.empty() || orders[i].size() < s.shortestWin.size())
        s.shortestWin = orders[i];
    } else if (result[i] == -1) {
      ++s.losses;
    } else {
      ++s.undecided;
    }
  }
  return s;
}

// Adds each level as it looks when the player gets control. The first one that fails ends the
// work, and no sheet is saved.
bool WritePinPullSheet(const Options& options, const std::vector<std::string>& levels,
                       const std::string& file, std::string& error) {
  ContactSheet sheet(8, 270, 480);
  for (const auto& resource : levels) {
    HeadlessGame game(options, kPinPullMode, LevelNumber(resource));
    if (!game.started() || !game.RunUntil(kPlaceSeconds, PlayBegun)) {
      error = resource + ": not placed";
      return false;
    }
    if (!sheet.Add(game, std::to_string(LevelNumber(resource)), error)) {
      error = resource + ": " + error;
      return false;
    }
  }
  return sheet.Save(file, error);
}

const ModeCheck& PinPullCheck() {
  // Built on the first call and kept. The empty braces leave checkCampaign unset, as this mode
  // asks nothing of the campaign.
  static const ModeCheck check{"pinpull", kPinPullMode,      kPrefix.c_str(), CheckPinPullLevel,
                               {},        WritePinPullSheet, PlayBegun,       PlayInGame};
  return check;
}

}  // namespace levelcheck
