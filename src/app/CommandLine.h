#pragma once
// The options of the `tumbletown` program, parsed from argv. Parsing never exits: it returns
// the options or a message for the user (unknown option, missing or bad value).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScreenshotRequest {
  std::string file;
  double atSeconds = 0;
};

struct AppOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  bool offline = false;
  bool debugPhysics = false;
  bool listNotifications = false;
  std::string dataDir;   // the player's data folder (settings, saves, logs)
  std::string dataRoot;  // the game's content folder (data/); empty: built-in path
  uint64_t seed = 1;
  std::string remoteConfig;      // URL or file
  std::string ads = "simulate";  // instant | simulate | none
  std::string adOutcomes;        // how headless full-screen ads end, in order ("watched,closed")
  std::string analyticsUrl;      // optional http(s) collector for analytics batches
  std::string script;            // scripted input file
  std::vector<ScreenshotRequest> screenshots;
  std::optional<int64_t> frames;
  std::optional<double> maxSeconds;
  std::string level;        // MODE-LEVEL, e.g. 3-12
  bool city = false;        // go to the city map once the first level's scene is up
  bool audioDevice = true;  // false: sounds are only recorded (tools running many games at once)
  // Read the characters' skeletons on a worker while the splash and menu show, so no scene's
  // frame parses them. The game turns it on; tests and tools that start many short games
  // leave it off and parse on first use.
  bool readAhead = false;
  int width = 540, height = 960;
  int safeTop = 0, safeBottom = 0;  // safe-area insets, pixels
};

struct ParseResult {
  AppOptions options;
  std::string error;  // empty when parsing succeeded
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
