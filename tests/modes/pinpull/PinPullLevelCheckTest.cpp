// Every shipped pull-the-pin level passes the level checker: its structure, its recorded
// solution winning and its losing play losing through the real input path, and doing nothing
// never winning. Broken levels fail it with the file and the field named.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelCheck.h"
#include "PinPullCheck.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

// The levels are independent games: split into shards, CTest runs them side by side.
constexpr int kShards = 8;

class ShippedPinPullLevels : public ::testing::TestWithParam<int> {};

TEST_P(ShippedPinPullLevels, EveryLevelPassesTheChecker) {
  levelcheck::Options options;
  auto levels = levelcheck::ShippedLevels(levelcheck::PinPullCheck(), options);
  ASSERT_EQ(levels.size(), 40u);
  for (size_t i = static_cast<size_t>(GetParam()); i < levels.size(); i += kShards) {
    SCOPED_TRACE(levels[i]);
    levelcheck::Report report;
    levelcheck::PinPullCheck().checkLevel(levels[i], options, report);
    for (const auto& e : report.errors) ADD_FAILURE() << e;
  }
}
INSTANTIATE_TEST_SUITE_P(Shards, ShippedPinPullLevels, ::testing::Range(0, kShards));

namespace {

// A content folder that is the shipped one except for a pull-the-pin level 1 of our own.
struct DataWithLevel {
  testing_support::TempDir dir;
  explicit DataWithLevel(const nlohmann::json& level) {
    for (const auto& entry : fs::directory_iterator(testing_support::ShippedData()))
      if (entry.path().filename() != "PinPullLevels")
        fs::create_directory_symlink(entry.path(), dir.path() / entry.path().filename());
    dir.Write("PinPullLevels/Level_1.json", level.dump(1));
  }
};

nlohmann::json ShippedLevel(int n) {
  std::ifstream in(testing_support::ShippedData() / "PinPullLevels" /
                   ("Level_" + std::to_string(n) + ".json"));
  return nlohmann::json::parse(in);
}

nlohmann::json& Child(nlohmann::json& level, const std::string& name) {
  for (auto& c : level["children"])
    if (c.value("name", "") == name) return c;
  throw std::runtime_error("no child " + name);
}

}  // namespace

TEST(PinPullLevelCheckTest, ABrokenLevelFailsNamingFileAndField) {
  struct Case {
    const char* what;
    void (*breakIt)(nlohmann::json&);
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"a solution pulls a pin that does not exist",
       [](nlohmann::json& l) { l["solution"] = "0.5 pull PinNowhere\n"; },
       {"Level_1.json", "solution", "PinNowhere"}},
      {"a part that does not exist",
       [](nlohmann::json& l) { Child(l, "WallRight")["template"] = "PinPull/Parts/Tower"; },
       {"Level_1.json", "template", "PinPull/Parts/Tower"}},
      {"counts that do not match",
       [](nlohmann::json& l) { l["components"][0]["totalStickBarrie"] = 2; },
       {"Level_1.json", "totalStickBarrie"}},
      {"a solution that loses",
       [](nlohmann::json& l) {
         Child(l, "CoinBag")["position"] = {1.85, 3.3};  // on the chamber roof, out of reach
         l["solution"] = "0.5 pull PinTreasure\n";
       },
       {"Level_1.json", "the solution"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json level = ShippedLevel(1);
    c.breakIt(level);
    DataWithLevel data(level);
    levelcheck::Options options;
    options.dataRoot = data.dir.path().string();
    levelcheck::Report report;
    levelcheck::PinPullCheck().checkLevel("PinPullLevels/Level_1", options, report);
    ASSERT_FALSE(report.ok());
    std::string all;
    for (const auto& e : report.errors) all += e + "\n";
    for (const auto& m : c.mentions) EXPECT_NE(all.find(m), std::string::npos) << all;
  }
}
