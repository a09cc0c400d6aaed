#pragma once
// The level checker's shared parts: what a mode's check gets and reports, and a headless game
// that plays one level through the real start-up, loader and input path.
//
// Each mode has one source file (RacingCheck.cpp, PinPullCheck.cpp, ...) that defines a
// ModeCheck; main.cpp lists them. A mode's check looks at one level template: its structure
// (what the game needs to play it) and its recorded plays, replayed headless.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {
class Application;
}
namespace engine {
class World;
}

namespace levelcheck {

// What a check found: errors fail the level, notes are shown with -v.
struct Report {
  std::vector<std::string> errors;
  std::vector<std::string> notes;
  void Error(std::string line) { errors.push_back(std::move(line)); }
  void Note(std::string line) { notes.push_back(std::move(line)); }
  bool ok() const { return errors.empty(); }
};

struct Options {
  std::string dataRoot;  // the game's content folder; empty: the built-in one
  bool replays = true;   // false: structure only
  bool search = false;   // pull-the-pin: also try every order of the pins
  std::string shots;     // pull-the-pin, balloon: a folder for pictures of every replay
};

// The campaign as shipped: levelConfig.Lv, gameConfig.modeRacingOn and levelOpenMap of the
// remote configuration's defaults, and how many terrain looks the shell has for backgrounds.
struct Campaign {
  std::vector<std::string> lv;
  bool modeRacingOn = false;
  int levelOpenMap = 0;
  int terrainLooks = 0;  // GameManager.terrainMaterials in the start-up scene
  // Reads data/config/remote_defaults.json and data/scenes/0_Start.json; false with `error`
  // set when it cannot.
  bool Load(const Options& options, std::string& error);
};

class HeadlessGame;

// How a recorded play ended in a game whose level was already placed.
struct PlayResult {
  bool won = false;
  bool lost = false;
  double seconds = 0;  // from the start of the play to the result (or the give-up)
  std::string error;   // a play that does not parse or cannot be played as written
};

struct ModeCheck {
  const char* name;    // on the command line: "racing"
  int mode;            // eModeGame value of its campaign entries
  const char* folder;  // level resource prefix: "RacingLevels/Level_"
  // Checks one level template (resource path) and adds what it found to the report.
  std::function<void(const std::string& resource, const Options&, Report&)> checkLevel;
  // Checks what the campaign asks of the mode (--campaign); may be empty.
  std::function<void(const Campaign&, const Options&, Report&)> checkCampaign;
  // Draws the given levels into one contact sheet PNG (--sheet); may be empty. False with
  // `error` set when it cannot.
  std::function<bool(const Options&, const std::vector<std::string>& levels,
                     const std::string& file, std::string& error)>
      writeSheet;
  // For a game that runs on (the campaign run): whether a level of this mode is placed and
  // takes input, and a recorded play (the template's "solution" or "losingPlay" text) played
  // in such a game, level number `level`, until it is won or lost.
  std::function<bool()> ready;
  std::function<PlayResult(HeadlessGame&, int level, const std::string& play)> play;
};

// The modes the checker knows (main.cpp lists each mode's check here).
const std::vector<ModeCheck>& Modes();

// One game in a headless world, started the way `tumbletown --headless --level M-N` starts,
// on a fresh in-memory progress store.
class HeadlessGame {
 public:
  HeadlessGame(const Options& options, int mode, int level);
  // The whole game on a lasting player folder, started the way `tumbletown --headless
  // --data-dir FOLDER` starts (the campaign at the stored position, ads that pay at once). The
  // folder is kept; a second game on it goes on where this one stopped.
  HeadlessGame(const Options& options, const std::string& playerFolder);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  engine::World& world();
  // Steps frames until `done` holds or `seconds` of game clock pass; returns whether it held.
  bool RunUntil(double seconds, const std::function<bool()>& done);
  void Run(double seconds);
  // Plays an input script (times from now); false with `error` set when it does not parse.
  bool Play(const std::string& script, const std::string& name, std::string& error);
  bool started() const { return startCode_ == 0; }
  const std::string& folder() const { return folder_; }

 private:
  std::unique_ptr<app::Application> app_;
  std::string folder_;
  bool keepFolder_ = false;
  int startCode_ = 0;
};

// The shipped levels of a mode: folder + 1, 2, ... while the template exists.
std::vector<std::string> ShippedLevels(const ModeCheck& mode, const Options& options);

}  // namespace levelcheck
