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

// The campaign as shipped: levelConfig.Lv and gameConfig.modeRacingOn of the remote
// configuration's defaults.
struct Campaign {
  std::vector<std::string> lv;
  bool modeRacingOn = false;
  // Reads data/config/remote_defaults.json; false with `error` set when it cannot.
  bool Load(const Options& options, std::string& error);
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
};

// The modes the checker knows (main.cpp lists each mode's check here).
const std::vector<ModeCheck>& Modes();

// One game in a headless world, started the way `tumbletown --headless --level M-N` starts,
// on a fresh in-memory progress store.
class HeadlessGame {
 public:
  HeadlessGame(const Options& options, int mode, int level);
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

 private:
  std::unique_ptr<app::Application> app_;
  std::string folder_;
  int startCode_ = 0;
};

// The shipped levels of a mode: folder + 1, 2, ... while the template exists.
std::vector<std::string> ShippedLevels(const ModeCheck& mode, const Options& options);

}  // namespace levelcheck
