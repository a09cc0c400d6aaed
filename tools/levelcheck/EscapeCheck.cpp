// Escape levels: one car, prisoners to start with, switches that drive something, lasers whose
// sweep makes sense, and recorded plays whose taps land on tappable obstacles on screen. The
// solution must win, the losing play (from the fourth level on) must lose, and doing nothing
// must not win. See EscapeCheck.h.
#include "EscapeCheck.h"

#include <cmath>
#include <sstream>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kit/ColliderPointer.h"
#include "engine/render/Camera.h"
#include "modes/escape/ActiveItem.h"
#include "modes/escape/GoalFlag.h"
#include "modes/escape/LaserTunnelix.h"
#include "modes/escape/LevelController.h"
#include "modes/escape/PrisonMovement.h"
#include "modes/escape/Switch.h"
#include "modes/escape/TunnelixManager.h"
#include "shell/LoadLevel.h"
#include "ui/ItemCollected.h"

namespace levelcheck {

using namespace game::escape;

namespace {

constexpr int kEscapeMode = 2;
constexpr double kPlaceSeconds = 15;  // start-up until the level is placed
constexpr double kPlaySeconds = 45;   // placement until the result, at most
constexpr double kStillSeconds = 4;   // nobody moved this long, nothing more to come: give up
constexpr int kLosingPlayFrom = 4;    // levels before this need no losing play

// Counts the level as placed once the manager has characters; until then it returns null and the
// RunUntil calls keep waiting. It looks in the current world, so a WorldScope on the game's world
// must be open.
LevelController* Placed() {
  auto* manager = TunnelixManager::Instance();
  if (!manager || manager->characters.empty()) return nullptr;
  engine::World* w = engine::CurrentWorld();
  return w ? w->FindObjectOfType<LevelController>() : nullptr;
}

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// Where the prisoners are: a cheap fingerprint to tell a level still moving from one stuck.
double Motion(engine::World& world) {
  // A prisoner going from (1, 2) to (1, 2.5) raises the sum from 3 to 3.5; the play loop only
  // compares one sum with the next.
  double sum = 0;
  for (auto* p : world.FindObjectsOfType<PrisonMovement>())
    sum += std::abs(p->transform().position().x) + std::abs(p->transform().position().y);
  return sum;
}

// Takes the number after the last underscore, because the folder name has one too:
// "Tunnelix/Level_New/Level_12" gives 12. Without an underscore or digits after it the result is
// 0.
int LevelNumber(const std::string& resource) {
  auto at = resource.rfind('_');
  return at == std::string::npos ? 0 : std::atoi(resource.c_str() + at + 1);
}

// Taps one object now through the real input path; an error when it cannot be done as written.
std::string Tap(HeadlessGame& game, engine::GameObject& root, const EscapeTap& tap,
                const std::string& field, std::string* trace) {
  // Every error starts with the field, line, time and object, so it leads straight to the recorded
  // tap. The checks below run from the object itself to what covers it, and the first one that
  // fails is returned.
  std::string where =
      field + " line " + std::to_string(tap.line) + " (" + Num(tap.time) + " tap " + tap.path + ")";
  engine::World& world = game.world();
  engine::Transform* t = root.transform().Find(tap.path);
  if (!t) return where + ": there is no object \"" + tap.path + "\" in the level";
  engine::GameObject& go = t->gameObject();
  if (!go.GetComponent<ActiveItem>())
    return where + ": \"" + tap.path + "\" is not a tappable obstacle (ActiveItem)";
  if (!go.activeInHierarchy()) return where + ": \"" + tap.path + "\" is already gone";
  auto* camera = engine::Camera::Main(world);
  auto* input = world.Get<engine::Input>();
  if (!camera || !input) return where + ": no camera or input to tap with";
  engine::Vec2 at = t->position();
  // Screen y grows upward here, while the input script and the messages count from the top, hence
  // size.y - y: on a screen 960 high, y 700 is written as 260.
  engine::Vec2 screen = camera->WorldToScreenPoint(at);
  engine::Vec2 size = input->screenSize();
  if (screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y)
    return where + ": \"" + tap.path + "\" is off screen when it is tapped (at " + Num(screen.x) +
           ", " + Num(size.y - screen.y) + " of " + Num(size.x) + "x" + Num(size.y) + ")";
  // A graphic under the pointer would take the tap before the level does, so the tap is refused
  // and the covering graphic named if the raycast finds it.
  if (input->IsPointerOverUI(screen)) {
    std::string over;
    if (auto* canvas = world.Get<engine::CanvasSystem>())
      if (auto hit = canvas->Raycast(screen); hit.graphic)
        over = " (\"" + hit.graphic->gameObject().name() + "\")";
    return where + ": the menu" + over + " covers \"" + tap.path + "\" there (at " + Num(screen.x) +
           ", " + Num(size.y - screen.y) + ")";
  }
  // Asks the pointer code which object would handle a tap at this point. Another collider there
  // could take it, and the play would then go on with a different obstacle triggered.
  engine::Vec2 hit = input->ScreenToWorldPoint(screen);
  engine::GameObject* reached = engine::ColliderPointer::Of(world).HandlerObjectAt(world, hit);
  if (reached != &go)
    return where + ": a tap there reaches " +
           (reached ? "\"" + reached->name() + "\"" : std::string("nothing")) + ", not \"" +
           tap.path + "\"";
  std::string error;
  // Time 0 makes the tap due at once; the waiting was already done by PlayEscape.
  std::string script =
      "0 tap " + Num(screen.x) + " " + Num(size.y - screen.y) + "\n";  // top-left pixels
  if (!game.Play(script, field, error)) return where + ": " + error;
  if (trace) *trace += " tap(" + Num(screen.x) + "," + Num(size.y - screen.y) + ")";
  return {};
}

}  // namespace

// Reads one tap per line, such as "1.5 tap Box", and appends it to out. On an error the taps read
// so far stay in out, so the result counts only when this returns true. Empty text is valid and
// gives no taps.
bool ParseEscapePlay(const std::string& text, const std::string& field, std::vector<EscapeTap>& out,
                     std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  double last = -1;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the number in an error is the line's
    // place in the recorded text.
    ++n;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    EscapeTap tap;
    std::string verb;
    // No number at the start means either a line with nothing left on it, which is skipped, or a
    // malformed one. The carriage return in the blank set lets text with Windows line ends
    // through.
    if (!(words >> tap.time)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = field + " line " + std::to_string(n) + ": expected \"SECONDS tap OBJECT\"";
      return false;
    }
    // The path is read as one word, so an object whose path contains a space cannot be named.
    if (!(words >> verb >> tap.path) || verb != "tap") {
      error = field + " line " + std::to_string(n) + ": expected \"SECONDS tap OBJECT\"";
      return false;
    }
    // Equal times are allowed, so two taps may share a moment. Starting last at -1 lets the first
    // tap be at 0.
    if (tap.time < last) {
      error = field + " line " + std::to_string(n) + ": taps must come in time order";
      return false;
    }
    last = tap.time;
    tap.line = n;
    out.push_back(tap);
  }
  return true;
}

// Plays the taps in a fresh game, then waits for a result. A level that was not placed or a tap
// that could not be made returns early with won and lost both false, so callers must look at
// placed and errors before judging the result.
EscapeOutcome PlayEscape(const Options& options, int level, const std::vector<EscapeTap>& taps,
                         const std::string& field) {
  EscapeOutcome out;
  HeadlessGame game(options, kEscapeMode, level);
  engine::World& world = game.world();
  engine::WorldScope scope(world);
  if (!game.started() || !game.RunUntil(kPlaceSeconds, [] { return Placed() != nullptr; })) {
    auto* loader = game::LoadLevel::Instance();
    out.errors.push_back("the level was not placed" + (loader && !loader->lastError().empty()
                                                           ? ": " + loader->lastError()
                                                           : std::string()));
    return out;
  }
  out.placed = true;
  engine::GameObject& root = Placed()->gameObject();
  // The name is stored beside the Ref because the item may be gone by the end of the play, when
  // its name is needed for the report.
  std::vector<std::pair<std::string, engine::Ref<game::ItemCollected>>> items;
  for (auto* item : root.GetComponentsInChildren<game::ItemCollected>())
    items.emplace_back(item->gameObject().name(), item);
  auto* manager = TunnelixManager::Instance();
  // Tap times and the play limit count from placement, so the length of the start-up does not
  // shift them.
  double start = world.time().time;
  auto ended = [&] { return manager->levelEnded(); };
  auto note = [&] {
    if (auto* target = manager->GetCharacterTarget())
      out.trace += " " + Num(world.time().time - start) + ":(" + Num(target->position().x) + "," +
                   Num(target->position().y) + ")";
  };

  for (const EscapeTap& tap : taps) {
    // Long waits go in one-second steps so that the trace gets a position after each. For a first
    // tap at 3.5 the loop runs three steps and RunUntil covers the last 0.5, stopping early if the
    // level ends.
    while (!ended() && tap.time - (world.time().time - start) > 1) {
      game.Run(1);
      note();
    }
    game.RunUntil(tap.time - (world.time().time - start), ended);
    // Leaves the loop instead of returning, so the result of the finished level is still filled in
    // below.
    if (ended()) {
      out.errors.push_back(field + " line " + std::to_string(tap.line) +
                           ": the level was already over before this tap");
      break;
    }
    if (std::string e = Tap(game, root, tap, field, &out.trace); !e.empty()) {
      out.errors.push_back(e);
      return out;
    }
  }
  // The still clock starts after the last tap, so a long wait between taps never counts as being
  // stuck.
  double lastMotion = Motion(world), stillSince = world.time().time;
  while (!ended() && world.time().time - start < kPlaySeconds) {
    game.Run(0.25);
    // Thins the trace: 3.1 s leaves 0.1 and is noted, 3.6 s leaves 0.6 and is not.
    if (std::fmod(world.time().time - start, 1.0) < 0.26) note();
    double m = Motion(world);
    // Less than 0.01 of change in a quarter-second step counts as standing still. Any larger
    // change starts the kStillSeconds wait again.
    if (std::abs(m - lastMotion) > 0.01) stillSince = world.time().time;
    lastMotion = m;
    if (world.time().time - stillSince > kStillSeconds) break;  // stuck for good
  }
  out.seconds = world.time().time - start;
  // An item counts as taken when it no longer exists or its object is inactive.
  for (auto& [name, ref] : items)
    if (auto* item = ref.Get(); item && item->gameObject().activeInHierarchy())
      out.untaken.push_back(name);
  out.won = manager->levelWon();
  // A play that was stopped by the time limit or by standing still has not ended, so it is neither
  // won nor lost and is reported as undecided.
  out.lost = manager->levelEnded() && !manager->levelWon();
  return out;
}

namespace {

// Collects every structural error in one run; only a missing controller stops it, since the other
// checks search below its object. Any error here keeps CheckLevel from replaying the level.
void CheckStructure(HeadlessGame& game, const std::string& resource, Report& r) {
  engine::World& world = game.world();
  auto* controller = world.FindObjectOfType<LevelController>();
  if (!controller) return r.Error(resource + ": no LevelController at the level root");
  engine::GameObject& root = controller->gameObject();
  auto flags = root.GetComponentsInChildren<GoalFlag>(true);
  if (flags.size() != 1)
    r.Error(resource + ": needs exactly one car (GoalFlag), has " + std::to_string(flags.size()));
  if (controller->characterStart.empty())
    r.Error(resource + ".json /components/0/characterStart: no prisoner starts the level");
  for (auto* s : root.GetComponentsInChildren<Switch>(true))
    if (!s->switchActivation())
      r.Error(resource + ": switch \"" + s->gameObject().name() + "\" drives nothing");
  // Angles matter only for a laser with isAngeLimit set. Equal limits are an error too: a sweep
  // from 30 to 30 would not move.
  for (auto* l : root.GetComponentsInChildren<LaserTunnelix>(true))
    if (l->isAngeLimit && l->minAngle >= l->maxAngle)
      r.Error(resource + ": laser \"" + l->gameObject().name() + "\" sweeps from " +
              Num(l->minAngle) + " to " + Num(l->maxAngle));
  int items = static_cast<int>(root.GetComponentsInChildren<ActiveItem>(true).size());
  r.Note(std::to_string(items) + " tappable obstacles");
}

// Loads the template, reads its recorded plays and checks the structure in a probe game, then
// replays the solution, the losing play and an idle run in games of their own. The inner block
// ends the probe and its WorldScope before the first replay starts.
void CheckLevel(const std::string& resource, const Options& options, Report& r) {
  int level = LevelNumber(resource);
  std::vector<EscapeTap> solution, losing;
  std::string solutionText, losingText;
  {
    // The template first: a load error names the file and the field.
    HeadlessGame probe(options, kEscapeMode, level);
    engine::WorldScope scope(probe.world());
    auto loaded = probe.world().resources().Load(resource);
    if (!loaded) return r.Error(loaded.error().Describe());
    auto json = probe.world().resources().ReadJson(resource);
    if (!json) return r.Error(json.error().Describe());
    const auto& root = json.value();
    // An absent key reads as empty text, so a missing play and an empty one get the same error.
    solutionText = root.value("solution", std::string());
    losingText = root.value("losingPlay", std::string());
    if (solutionText.empty()) r.Error(resource + ".json /solution: no recorded solution");
    if (losingText.empty() && level >= kLosingPlayFrom)
      r.Error(resource + ".json /losingPlay: no recorded losing play (needed from level " +
              std::to_string(kLosingPlayFrom) + " on)");
    std::string error;
    if (!ParseEscapePlay(solutionText, "solution", solution, error) ||
        !ParseEscapePlay(losingText, "losingPlay", losing, error))
      return r.Error(resource + ".json /" + error);
    if (!probe.started() || !probe.RunUntil(kPlaceSeconds, [] { return Placed() != nullptr; }))
      return r.Error(resource + ": the level was not placed");
    CheckStructure(probe, resource, r);
  }
  // Replays would only repeat structural errors in a less direct form, and they cost up to
  // kPlaySeconds of game time each.
  if (!r.ok() || !options.replays) return;

  // Reports the play's own errors and notes its result and trace. The verdicts below are skipped
  // when there were such errors, so a tap that could not be made is not also reported as a wrong
  // result.
  auto play = [&](const std::vector<EscapeTap>& taps, const char* field) {
    EscapeOutcome o = PlayEscape(options, level, taps, field);
    for (const auto& e : o.errors) r.Error(resource + ".json /" + e);
    const char* result = o.won ? "won" : o.lost ? "lost" : "undecided";
    r.Note(std::string(field) + ": " + result + " after " + Num(o.seconds) + " s;" + o.trace);
    return o;
  };
  if (!solutionText.empty()) {
    EscapeOutcome o = play(solution, "solution");
    if (o.placed && o.errors.empty() && !o.won)
      r.Error(resource + ".json /solution: does not win (" +
              (o.lost ? std::string("lost") : "nobody reached the car") + " after " +
              Num(o.seconds) + " s)");
    // A collectable the winning play never reaches is one no player can take either.
    for (const auto& name : o.untaken)
      r.Error(resource + ": the solution wins without taking \"" + name + "\"");
  }
  // A recorded losing play is replayed on any level, also below kLosingPlayFrom where it may be
  // left out. Undecided is not enough; the level must really end in a loss.
  if (!losingText.empty()) {
    EscapeOutcome o = play(losing, "losingPlay");
    if (o.placed && o.errors.empty() && !o.lost)
      r.Error(resource + ".json /losingPlay: does not lose (" +
              (o.won ? std::string("won") : "undecided") + " after " + Num(o.seconds) + " s)");
  }
  // With no taps the play goes straight to waiting for a result. Losing and undecided are both
  // fine here; only a win is an error.
  EscapeOutcome idle = play({}, "no taps");
  if (idle.won) r.Error(resource + ": won with no taps at all");
}

void CheckCampaign(const Campaign& campaign, const Options& options, Report& r) {
  engine::World probe(engine::WorldOptions{options.dataRoot});
  int escapes = 0;
  for (size_t i = 0; i < campaign.lv.size(); ++i) {
    int mode = 0, level = 0, background = 0;
    // Entries that do not give three numbers are passed over without an error here;
    // CheckCampaignList reports malformed entries itself.
    if (std::sscanf(campaign.lv[i].c_str(), "%d-%d-%d", &mode, &level, &background) != 3) continue;
    if (mode != kEscapeMode) continue;
    ++escapes;
    // Must stay in step with the path prefix given in EscapeCheck below, or levels that exist
    // would be reported as not shipped.
    std::string path = "Tunnelix/Level_New/Level_" + std::to_string(level);
    if (!probe.resources().Exists(path))
      r.Error("campaign entry " + std::to_string(i + 1) + " \"" + campaign.lv[i] +
              "\" names a level that is not shipped (" + path + ")");
  }
  r.Note(std::to_string(escapes) + " escape entries");
}

}  // namespace

const ModeCheck& EscapeCheck() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const ModeCheck check{"escape",   kEscapeMode,   "Tunnelix/Level_New/Level_",
                               CheckLevel, CheckCampaign, {}};
  return check;
}

}  // namespace levelcheck
