// The balloon level checker finds what makes a level unplayable or unfair and names the level,
// the room and the object: a small two-room level that passes, broken one fault at a time.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BalloonCheck.h"
#include "LevelCheck.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The path appears twice: here as the resource name and in DataWithLevel as the file it writes,
// Brevik/Level/Level_2.json. The two must change together, or the checker would look for a level
// that the folder doesn't hold.
constexpr const char* kResource = "Brevik/Level/Level_2";

// A content folder that is the shipped one except that the balloon levels are one of ours,
// level 2 (the first level is exempt from the losing and tap-only plays).
struct DataWithLevel {
  testing_support::TempDir dir;
  // Links each shipped entry except "Brevik", then builds that folder by hand and links its
  // entries except "Level". Linking "Brevik" as a whole would bring the shipped levels back in,
  // and writing Level_2.json would then go through the link into the shipped data.
  explicit DataWithLevel(const nlohmann::json& level) {
    fs::path shipped = testing_support::ShippedData();
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "Brevik")
        fs::create_directory_symlink(entry.path(), dir.path() / entry.path().filename());
    // These must be real directories and must exist before the next loop, which puts its links
    // inside "Brevik".
    fs::create_directories(dir.path() / "Brevik" / "Level");
    for (const auto& entry : fs::directory_iterator(shipped / "Brevik"))
      if (entry.path().filename() != "Level")
        fs::create_directory_symlink(entry.path(), dir.path() / "Brevik" / entry.path().filename());
    dir.Write("Brevik/Level/Level_2.json", level.dump(1));
  }
  // The options hold only the path of the folder, not the folder itself, so the DataWithLevel must
  // outlive every use of them.
  levelcheck::Options options(bool replays) const {
    levelcheck::Options o;
    o.dataRoot = dir.path().string();
    o.replays = replays;
    return o;
  }
};

// Parses the file afresh on each call, so a test can damage its copy without affecting the next
// one.
nlohmann::json Fixture() {
  std::ifstream in(testing_support::TestData() / "balloon" / "CheckedLevel.json");
  return nlohmann::json::parse(in);
}

// Returns a reference into `level`, so edits through it change the level itself. Only direct
// children are searched, and the first of a repeated name wins.
nlohmann::json& Child(nlohmann::json& level, const std::string& name) {
  for (auto& c : level["children"])
    if (c.value("name", "") == name) return c;
  // Throwing makes a name that has gone from the fixture fail the test at once, instead of leaving
  // the level unbroken and the case misleading.
  throw std::runtime_error("no child " + name);
}

// The first component of `type` on a child, added when the child has none.
nlohmann::json& Component(nlohmann::json& level, const std::string& child,
                          const std::string& type) {
  // A child without "components" also works: indexing adds a null, which loops zero times and
  // becomes an array at push_back. That push can move the other components, so don't keep an
  // earlier returned reference across a call that may add one.
  auto& c = Child(level, child);
  for (auto& comp : c["components"])
    if (comp.value("type", "") == type) return comp;
  c["components"].push_back({{"type", type}});
  return c["components"].back();
}

// Joins the errors one per line, so a test can search them all with a single find and print the
// same text when it fails.
std::string Errors(const levelcheck::Report& r) {
  std::string all;
  for (const auto& e : r.errors) all += e + "\n";
  return all;
}

// `data` stays alive until checkLevel has returned, which keeps the folder in place while the
// checker reads it. With `replays` false the recorded plays are not judged, so the structural
// cases don't depend on them.
levelcheck::Report Check(const nlohmann::json& level, bool replays) {
  DataWithLevel data(level);
  levelcheck::Report report;
  levelcheck::BalloonCheck().checkLevel(kResource, data.options(replays), report);
  return report;
}

}  // namespace

// This is the baseline for the cases below: a fault proves something only if the same level passes
// without it.
TEST(BalloonLevelCheckTest, TheFixturePasses) {
  levelcheck::Report report = Check(Fixture(), false);
  EXPECT_TRUE(report.ok()) << Errors(report);
}

// Each case breaks a fresh copy of the fixture in one way and lists text that must turn up in the
// errors. Further errors are tolerated, since one fault may rightly break several rules.
TEST(BalloonLevelCheckTest, EachBrokenRuleNamesLevelRoomAndObject) {
  using Json = nlohmann::json;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture anything; all they need
    // comes through the argument.
    void (*breakIt)(Json&);
    // Each entry must occur somewhere in the joined errors, in any order and not necessarily in
    // the same error.
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"rooms closer than a screen",
       [](Json& l) {
         Component(l, "LevelManager", "LevelManager")["roomPosY"] = {0, 12};
       },
       {"room 1 is less than a screen above room 0"}},
      {"four rooms",
       [](Json& l) {
         // The rooms are 15 apart, wider than the 12 rejected above, so this case is about their
         // number.
         Component(l, "LevelManager", "LevelManager")["roomPosY"] = {0, 15, 30, 45};
       },
       {"4 rooms"}},
      {"a door closing the wrong room",
       [](Json& l) { Component(l, "Door0", "DoorNextRoom")["ID"] = 1; },
       {"room 0, Door0", "ID 1", "room 0 has no DoorNextRoom"}},
      {"the helicopter door in the first room",
       [](Json& l) {
         // The door is moved, not renumbered: its height alone now places it in room 0.
         Child(l, "CallHelicopter")["position"] = {0, 4};
       },
       {"room 0, CallHelicopter", "not in the last room"}},
      {"a checkpoint whose revive start is below the room",
       [](Json& l) {
         // The expected text still places the checkpoint in room 0; it is only the revive start
         // derived from it that falls outside.
         Child(l, "Checkpoint0")["position"] = {0, -7.2};
       },
       {"room 0, Checkpoint0", "revive start lies outside the room"}},
      {"a room without a checkpoint",
       [](Json& l) {
         Child(l, "Checkpoint1")["position"] = {0, 5};
       },
       {"room 1 has no checkpoint"}},
      {"the start in the second room",
       [](Json& l) {
         Component(l, "LevelManager", "LevelManager")["startPoint"] = {0, 10};
       },
       {"startPoint 10.00 is not in room 0"}},
      {"an item that names another room",
       [](Json& l) { Component(l, "Btn", "SwitchBrevik")["roomID"] = 1; },
       {"room 0, Btn", "roomID 1 is not the room it lies in"}},
      {"an item beyond the narrowest screen",
       [](Json& l) {
         Child(l, "Valve")["position"] = {4.5, -4.2};
       },
       {"Valve", "outside the 9:16 width"}},
      {"a ventilator that names another room",
       [](Json& l) { Component(l, "Vent", "Vanilator")["ID"] = 1; },
       {"room 0, Vent", "ID 1"}},
      {"a shooter that names another room",
       [](Json& l) { Component(l, "Shooter1", "EnemyShoot")["ID"] = 0; },
       {"room 1, Shooter1", "ID 0"}},
      {"a switch driving a fan in the next room",
       [](Json& l) { Component(l, "Btn", "SwitchBrevik")["switchActivation"] = "/FanHolder1/Fan"; },
       {"room 0, Btn", "FanHolder1/Fan lies in room 1"}},
      {"a valve sliding a bar in the next room",
       [](Json& l) {
         // Only the bar moves. The valve stays in room 0, and the error is reported on the valve,
         // as the object that reaches across.
         Child(l, "Gate")["position"] = {0, 10};
       },
       {"room 0, Valve", "its bar Gate lies in room 1"}},
      {"a tutorial chain that comes back",
       [](Json& l) { Component(l, "Hand1", "TutorialObject")["nextTutorial"] = "/Hand0"; },
       {"Level_2.json", "nextTutorial", "comes back"}},
      {"collectables not listed",
       [](Json& l) { Component(l, "LevelManager", "LevelManager").erase("temp"); },
       {"temp is empty", "2 collectables"}},
      {"collectables listed out of order",
       [](Json& l) {
         // Both coins are still listed, so the count is right and only the order can be at fault:
         // place 0 now holds Coin1.
         Component(l, "LevelManager", "LevelManager")["temp"] = {"/Coin1", "/Coin0"};
       },
       {"room 0, Coin0", "temp[0] is Coin1"}},
      {"a collectable numbered off its place",
       [](Json& l) { Component(l, "Coin1", "ItemCollected")["ID"] = 0; },
       {"room 1, Coin1", "ID 0 is not its place 1"}},
      {"a collectable left out of the list",
       [](Json& l) { Component(l, "LevelManager", "LevelManager")["temp"] = {"/Coin0"}; },
       {"temp lists 1 collectables, the level holds 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json level = Fixture();
    c.breakIt(level);
    levelcheck::Report report = Check(level, false);
    std::string errors = Errors(report);
    EXPECT_FALSE(report.ok());
    // Checked for every case, so no entry in the table needs to repeat the level's name.
    EXPECT_NE(errors.find(kResource), std::string::npos) << errors;
    for (const auto& m : c.mentions) EXPECT_NE(errors.find(m), std::string::npos) << errors;
  }
}

TEST(BalloonLevelCheckTest, RecordedPlaysMustDoWhatTheySay) {
  // Nothing in the fixture's shaft stops the balloon: its solution wins, but so do its losing
  // play and a player who only taps the rig free, and both are named.
  nlohmann::json level = Fixture();
  levelcheck::Report report = Check(level, true);
  std::string errors = Errors(report);
  EXPECT_NE(errors.find("the losing play"), std::string::npos) << errors;
  EXPECT_NE(errors.find("tapping only the rig wins"), std::string::npos) << errors;

  // The missing solution is reported even with replays off, so it is found without playing the
  // level.
  level.erase("solution");
  report = Check(level, false);
  EXPECT_NE(Errors(report).find("no recorded solution (root field \"solution\")"),
            std::string::npos);
}

// The middle number of an entry selects the level file: "1-999-2" leads to Level_999. The message
// counts entries from 1, so index 2 is "campaign entry 3", and the two entries before it must
// raise nothing.
TEST(BalloonLevelCheckTest, CampaignEntriesNeedTheirLevels) {
  levelcheck::Campaign campaign;
  campaign.lv = {"3-1-0", "1-101-0", "1-999-2"};
  levelcheck::Report report;
  levelcheck::BalloonCheck().checkCampaign(campaign, levelcheck::Options{}, report);
  // Has to be an ASSERT, because the lines below index errors[0].
  ASSERT_EQ(report.errors.size(), 1u) << Errors(report);
  EXPECT_NE(report.errors[0].find("campaign entry 3 \"1-999-2\""), std::string::npos);
  EXPECT_NE(report.errors[0].find("Brevik/Level/Level_999"), std::string::npos);
}
