// What ships is found, not listed: every template under data/ loads with every component type
// of the game registered, and every sound, music track and screen that the code or the data
// names by a literal exists. A new level, screen or sound is checked by being there.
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
#include "shell/CanvasManager.h"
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

// Every first capture of `pattern` in the game's sources, with file and line. Only lines that
// hold one of `needles` are searched (std::regex is slow, and most lines hold none).
std::vector<Use> FindInSources(const std::regex& pattern, std::vector<std::string> needles) {
  fs::path root = testing_support::ShippedData().parent_path();
  std::vector<Use> uses;
  for (const fs::path& file : FilesBelow(root / "src", {".h", ".cpp"})) {
    std::istringstream lines(ReadText(file));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      bool candidate = false;
      for (const auto& n : needles) candidate = candidate || line.find(n) != std::string::npos;
      if (!candidate) continue;
      for (std::sregex_iterator m(line.begin(), line.end(), pattern), end; m != end; ++m)
        uses.push_back({(*m)[1].str(),
                        fs::relative(file, root).generic_string() + ":" + std::to_string(number)});
    }
  }
  return uses;
}

// Every string value of a key named like a sound ("sound", "hitSound", "soundDie", ...) in the
// data files outside data/audio, with file and JSON path.
void FindSoundFields(const nlohmann::json& node, const std::string& where, std::vector<Use>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      std::string path = where + "/" + it.key();
      static const std::regex soundKey("^sound|Sound$", std::regex::icase);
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

TEST(ShippedContent, EverySoundAndTrackNamedInCodeOrDataExists) {
  engine::AudioLibrary library;
  auto errors = library.LoadFolder(testing_support::ShippedData() / "audio");
  ASSERT_TRUE(errors.empty()) << errors.front().Describe();

  // Shot("X"), Shot(world(), "X", ...), audio->Shot("X"), PlaySound("X").
  auto sounds =
      FindInSources(std::regex(R"re(\b(?:Shot|PlaySound)\((?:[^"()]*\(\)\s*,\s*)?"([^"]+)")re"),
                    {"Shot(", "PlaySound("});
  for (const fs::path& file : FilesBelow(testing_support::ShippedData(), {".json"})) {
    if (ResourcePath(file).rfind("audio/", 0) == 0) continue;
    FindSoundFields(nlohmann::json::parse(ReadText(file), nullptr, true, true),
                    ResourcePath(file) + ".json:", sounds);
  }
  EXPECT_GT(sounds.size(), 20u) << "the patterns above no longer find the sounds";
  for (const Use& u : sounds)
    EXPECT_TRUE(library.HasSound(u.name)) << u.where << ": no sound named \"" << u.name << "\"";

  auto tracks = FindInSources(std::regex(R"re(\bPlayMusic\("([^"]+)"\))re"), {"PlayMusic("});
  EXPECT_FALSE(tracks.empty());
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
    auto loaded = w.world.resources().Load(path);
    EXPECT_TRUE(loaded) << u.where << ": \"" << u.name << "\" is no screen ("
                        << (loaded ? "" : loaded.error().Describe()) << ")";
  }
}
