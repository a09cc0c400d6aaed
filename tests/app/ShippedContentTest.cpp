// What ships is found, not listed: every template under data/ loads with every component type
// of the game registered, and every sound, music track and screen that the code or the data
// names by a literal exists. A new level, screen or sound is checked by being there.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "shell/AudioManager.h"
#include "shell/BaseUIMenu.h"
#include "shell/CanvasManager.h"
#include "shell/eModeGame.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using apptest::GameWorld;

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Resource path of a file below data/: "PinPullLevels/Level_1" for data/PinPullLevels/Level_1.json.
std::string ResourcePath(const fs::path& file) {
  return fs::relative(file, testing_support::ShippedData()).replace_extension().generic_string();
}

std::vector<fs::path> FilesBelow(const fs::path& folder, std::set<std::string> extensions) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && extensions.count(e.path().extension().string()))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// A template's root is an object node: it has components, children or includes another one.
// Other data files (sprites, skeletons, sound recipes, settings) have other shapes.
bool IsTemplate(const nlohmann::json& root) {
  return root.is_object() &&
         (root.contains("components") || root.contains("children") || root.contains("template"));
}

// One name a source file uses by a literal, with where.
struct Use {
  std::string name;
  std::string where;  // "src/ui/WinPopup.cpp:92"
};

struct SourceFile {
  std::string path;  // "src/ui/WinPopup.cpp"
  std::string text;
};

const std::vector<SourceFile>& GameSources() {
  static const std::vector<SourceFile> files = [] {
    fs::path root = testing_support::ShippedData().parent_path();
    std::vector<SourceFile> out;
    for (const fs::path& file : FilesBelow(root / "src", {".h", ".cpp"}))
      out.push_back({fs::relative(file, root).generic_string(), ReadText(file)});
    return out;
  }();
  return files;
}

// Every first capture of `pattern` in the game's sources, with file and line. Only lines that
// hold one of `needles` are searched (std::regex is slow, and most lines hold none).
std::vector<Use> FindInSources(const std::regex& pattern, std::vector<std::string> needles) {
  std::vector<Use> uses;
  for (const SourceFile& file : GameSources()) {
    std::istringstream lines(file.text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      bool candidate = false;
      for (const auto& n : needles) candidate = candidate || line.find(n) != std::string::npos;
      if (!candidate) continue;
      for (std::sregex_iterator m(line.begin(), line.end(), pattern), end; m != end; ++m)
        uses.push_back({(*m)[1].str(), file.path + ":" + std::to_string(number)});
    }
  }
  return uses;
}

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every string literal between an opening `open` (a call such as "Shot(" or a table such as
// "Sounds[] = {") and its closing bracket, also when clang-format broke the call over lines:
// `Shot(hit ? "StoneHit" : sound)` gives "StoneHit". Only whole names open: "Shot(" does not
// match "PlayOneShot(".
std::vector<Use> LiteralsInside(const std::vector<std::string>& opens) {
  std::vector<Use> uses;
  for (const SourceFile& file : GameSources()) {
    const std::string& t = file.text;
    for (const std::string& open : opens) {
      const char close = open.back() == '(' ? ')' : '}';
      for (size_t at = t.find(open); at != std::string::npos; at = t.find(open, at + 1)) {
        if (at > 0 && IsNamePart(t[at - 1])) continue;
        int depth = 1;
        for (size_t i = at + open.size(); i < t.size() && depth > 0; ++i) {
          if (t[i] == open.back()) ++depth;
          if (t[i] == close) --depth;
          if (t[i] != '"') continue;
          size_t end = i + 1;
          while (end < t.size() && t[end] != '"') end += t[end] == '\\' ? 2 : 1;
          size_t next = t.find_first_not_of(" \n", end + 1);
          // "BGGameplay" + n is the front of a name made at run time, not a name.
          bool prefix = next != std::string::npos && t[next] == '+';
          int line = 1 + static_cast<int>(std::count(t.begin(), t.begin() + i, '\n'));
          if (!prefix)
            uses.push_back({t.substr(i + 1, end - i - 1), file.path + ":" + std::to_string(line)});
          i = end;
        }
      }
    }
  }
  return uses;
}

// Every string value of a key named like a sound ("sound", "ownSound", "hitSound"; not
// "soundToggle", a reference) in the data files outside data/audio, with file and JSON path.
void FindSoundFields(const nlohmann::json& node, const std::string& where, std::vector<Use>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      std::string path = where + "/" + it.key();
      static const std::regex soundKey("^sound$|Sound$");
      bool named = std::regex_search(it.key(), soundKey);
      if (named && it.value().is_string() && !it.value().get<std::string>().empty())
        out.push_back({it.value().get<std::string>(), path});
      else
        FindSoundFields(it.value(), path, out);
    }
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i)
      FindSoundFields(node[i], where + "/" + std::to_string(i), out);
  }
}

}  // namespace

TEST(ShippedContent, EveryTemplateUnderDataLoads) {
  GameWorld w;
  int templates = 0;
  for (const fs::path& file : FilesBelow(testing_support::ShippedData(), {".json"})) {
    std::string path = ResourcePath(file);
    auto json = w.world.resources().ReadJson(path);
    ASSERT_TRUE(json) << json.error().Describe();
    if (!IsTemplate(json.value())) continue;
    ++templates;
    auto loaded = w.world.resources().Load(path);
    EXPECT_TRUE(loaded) << path << ": " << (loaded ? "" : loaded.error().Describe());
  }
  // Levels, characters, effects, screens and scenes: far more than a handful.
  EXPECT_GT(templates, 30);
}

// Sound names reach AudioManager::Shot through these calls and tables; a name passed on in a
// variable is found where its literal is written (the helpers below take it as an argument):
//   Shot("X"), Shot(world(), "X", ...), audio->Shot(c ? "X" : "Y"), PlaySound("X");
//   ImpactSound(collision, "X") (a liquid's hit), KillHero/KillEnemy/KillWhatItIs(..., "X");
//   tables named ...Sounds[] = {"X", ...} indexed at run time (a police officer's weapons);
//   data: every string under a key named "sound" or "...Sound" (death tables, templates).
// Music: PlayMusic("X"), and "BGGameplay" + mode through AudioManager::TrackOfMode for every mode.
// A name made any other way is still caught when it plays: AudioManager reports an unknown
// name as an error, which every test that checks the log sees.
TEST(ShippedContent, EverySoundAndTrackNamedInCodeOrDataExists) {
  engine::AudioLibrary library;
  auto errors = library.LoadFolder(testing_support::ShippedData() / "audio");
  ASSERT_TRUE(errors.empty()) << errors.front().Describe();

  auto sounds = LiteralsInside({"Shot(", "PlaySound(", "ImpactSound(", "KillHero(", "KillEnemy(",
                                "KillWhatItIs(", "Sounds[] = {"});
  for (const fs::path& file : FilesBelow(testing_support::ShippedData(), {".json"})) {
    if (ResourcePath(file).rfind("audio/", 0) == 0) continue;
    FindSoundFields(nlohmann::json::parse(ReadText(file), nullptr, true, true),
                    ResourcePath(file) + ".json:", sounds);
  }
  EXPECT_GT(sounds.size(), 20u) << "the patterns above no longer find the sounds";
  for (const Use& u : sounds)
    EXPECT_TRUE(library.HasSound(u.name)) << u.where << ": no sound named \"" << u.name << "\"";

  auto tracks = LiteralsInside({"PlayMusic("});
  EXPECT_FALSE(tracks.empty());
  for (const auto& [name, mode] : game::NamesOf(game::eModeGame{}))
    tracks.push_back({game::AudioManager::TrackOfMode(mode),
                      std::string("AudioManager::TrackOfMode(") + name + ")"});
  for (const Use& u : tracks)
    EXPECT_TRUE(library.HasTrack(u.name))
        << u.where << ": no music track named \"" << u.name << "\"";
}

TEST(ShippedContent, EveryScreenIdentifierInTheCodeIsAScreenTemplate) {
  GameWorld w;
  auto screens = FindInSources(std::regex(R"re("((?:MainUI|Popups)/[A-Za-z0-9 _]+)")re"),
                               {"\"MainUI/", "\"Popups/"});
  EXPECT_GT(screens.size(), 10u) << "the pattern above no longer finds the screens";
  for (const Use& u : screens) {
    std::string path = std::string(game::CanvasManager::kDefaultFolder) + u.name;
    auto placed = w.world.resources().Instantiate(path);
    EXPECT_TRUE(placed) << u.where << ": \"" << u.name << "\" is no screen ("
                        << (placed ? "" : placed.error().Describe()) << ")";
    if (!placed) continue;
    EXPECT_NE(placed.value()->GetComponent<game::BaseUIMenu>(), nullptr)
        << u.where << ": \"" << u.name << "\" has no screen component on its root";
    placed.value()->SetActive(false);
    placed.value()->Destroy();
  }
}
