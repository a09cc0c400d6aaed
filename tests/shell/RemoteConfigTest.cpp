// Remote configuration groups: shipped defaults, remote values replacing groups field by field,
// malformed values keeping what was there, and the two static events.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/core/Debug.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/RemoteConfigService.h"
#include "shell/LevelEntry.h"
#include "support/LocalServer.h"

using namespace game;

namespace {

struct Case {
  const char* what;
  const char* remote;  // JSON of the remote key/values
  int mergeLevel;      // expected afterwards (shipped default: 2)
  bool modeRacingOn;   // expected afterwards (shipped default: true)
  int errors;          // error lines logged
};

}  // namespace

TEST(RemoteConfigTest, RemoteValuesReplaceGroupsAndMalformedOnesKeepThePrevious) {
  // The shipped values are 2 and true, so a row that expects exactly those took nothing from the
  // remote side. In the wrong-type row mergeLevel 6 is valid by itself, yet 2 stays: a group is
  // taken as a whole or not at all.
  const Case cases[] = {
      {"a whole group", R"({"gameConfig": {"mergeLevel": 7, "modeRacingOn": false}})", 7, false, 0},
      {"missing fields keep theirs", R"({"gameConfig": {"mergeLevel": 4}})", 4, true, 0},
      {"a group sent as JSON text", R"({"gameConfig": "{\"mergeLevel\": 9}"})", 9, true, 0},
      {"unknown fields are tolerated", R"({"gameConfig": {"mergeLevel": 5, "newThing": 1}})", 5,
       true, 0},
      {"text that is not JSON", R"({"gameConfig": "{mergeLevel: 9"})", 2, true, 1},
      {"a group that is not an object", R"({"gameConfig": [1, 2]})", 2, true, 1},
      {"a wrong field type costs the whole group",
       R"({"gameConfig": {"mergeLevel": 6, "modeRacingOn": "yes"}})", 2, true, 1},
      {"unknown keys are left to other readers", R"({"moregameInfor": {"x": 1}})", 2, true, 0},
  };
  for (const Case& c : cases) {
    // A fresh world per row, so no row starts from values an earlier one applied.
    ShellWorld w;
    auto& store = w.Config();
    ASSERT_EQ(store.gameConfig.mergeLevel, 2) << "shipped default";
    engine::LogCapture log;
    // The outer text is valid JSON in every row; the broken text sits inside a string value, so it
    // is the store that meets it and not this parse.
    store.Apply(engine::Json::parse(c.remote));
    EXPECT_EQ(store.gameConfig.mergeLevel, c.mergeLevel) << c.what;
    EXPECT_EQ(store.gameConfig.modeRacingOn, c.modeRacingOn) << c.what;
    EXPECT_EQ(log.CountErrors(), c.errors) << c.what;
    // Arrival is marked even when the group was refused: it says that an answer came, not that it
    // was usable.
    EXPECT_TRUE(store.dataArrived()) << c.what;
    EXPECT_FALSE(store.levelConfig.Lv.empty()) << "other groups untouched: " << c.what;
  }
}

TEST(RemoteConfigTest, ContributorsAddDefaultsAndHearWhenDataIsApplied) {
  ShellWorld w;
  auto& store = w.Config();
  auto d = RemoteConfigStore::SubscribeOnSetDefault([](engine::Json& j) { j["api_infor"] = "{}"; });
  int completed = 0;
  auto c = RemoteConfigStore::SubscribeOnSetDataCompleted([&] { ++completed; });
  // Building the defaults runs the contributors, which add their keys to the shipped groups, but
  // it does not count as data arriving.
  engine::Json defaults = store.BuildDefaults();
  EXPECT_TRUE(defaults.contains("api_infor"));
  EXPECT_TRUE(defaults["levelConfig"]["Lv"].is_array());
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(store.dataArrived());
  // An empty answer changes no group and still fires the completed event.
  store.Apply(engine::Json::object());
  EXPECT_EQ(completed, 1);
  // The events are static and outlive this store, and the second handler refers to a local
  // counter, so both must be removed before the test returns.
  RemoteConfigStore::UnsubscribeOnSetDefault(d);
  RemoteConfigStore::UnsubscribeOnSetDataCompleted(c);
  store.Apply(engine::Json::object());
  EXPECT_EQ(completed, 1) << "an unsubscribed handler is not called";
}

TEST(RemoteConfigTest, ACampaignThatCannotBePlayedKeepsThePreviousOne) {
  // Each list holds something that cannot be played, such as mode 9, level 0, a level that is not
  // shipped or the map, or it is empty or no list at all. Two rows start with a good entry, which
  // shows that one bad entry rejects the whole list.
  const char* bad[] = {
      R"(["3-x-1"])",        R"([""])",          R"(["-1-1-1"])", R"(["9-1-1"])",
      R"(["3-0-0"])",        R"(["3-99999-0"])", R"([])",         R"(["4-1-0"])",
      R"(["3-1-0", "3-2"])", R"(["3-1-0", 7])",  R"("3-1-0")",
  };
  for (const char* lv : bad) {
    ShellWorld w;
    auto& store = w.Config();
    // A copy, not a reference, since the list itself is what Apply might change.
    auto before = store.levelConfig.Lv;
    ASSERT_FALSE(before.empty());
    engine::LogCapture log;
    store.Apply(engine::Json::parse(std::string(R"({"levelConfig": {"Lv": )") + lv + "}}"));
    EXPECT_EQ(store.levelConfig.Lv, before) << lv;
    EXPECT_EQ(log.CountErrors(), 1) << lv;
  }
  ShellWorld w;
  auto& store = w.Config();
  // The counterpart to the rows above: a valid list replaces the old one whole and in its own
  // order, so the checks do not simply refuse everything.
  store.Apply(engine::Json::parse(R"({"levelConfig": {"Lv": ["3-2-1", "3-1-0"]}})"));
  EXPECT_EQ(store.levelConfig.Lv, (std::vector<std::string>{"3-2-1", "3-1-0"}))
      << "a campaign of levels we ship is taken";
}

TEST(RemoteConfigTest, ShippedCampaignEntriesAreThreeDecimalFields) {
  ShellWorld w;
  auto& lv = w.Config().levelConfig.Lv;
  // Without this check an empty list would pass, as the loop would have nothing to test.
  ASSERT_FALSE(lv.empty());
  for (const auto& e : lv) {
    auto parsed = LevelEntry::Parse(e);
    EXPECT_TRUE(parsed.has_value()) << e;
  }
}

// The store takes over what the service fetched, and a slow server never holds up a frame.
TEST(RemoteConfigTest, FetchedAnswersReachTheStoreWithoutStallingFrames) {
  LocalServer server;
  server.Serve("/good", R"({"gameConfig": {"mergeLevel": 8}})");
  server.Start();
  ShellWorld w;
  // Both systems are in the world before its first frame, in which the store starts and passes its
  // defaults to the service.
  auto& http = w.world->AddSystem<engine::HttpClient>();
  auto& service = w.world->AddSystem<engine::RemoteConfigService>(&http);
  auto& store = w.Config();
  w.world->StepHeadless();  // the scene starts
  EXPECT_TRUE(service.defaults().contains("levelConfig")) << "the store hands its defaults over";

  engine::HttpOptions quick;
  quick.readTimeoutSeconds = 1;
  // A server that keeps sending small pieces may never hit the read timeout, so the deadline on
  // the whole exchange bounds it.
  quick.deadlineSeconds = 1.5;
  for (const char* path : {"/trickle", "/good"}) {
    service.Fetch(server.Url(path), quick);
    double longest = 0;
    // 2000 rounds with a 2 ms sleep last at least 4 seconds, well past the 1.5 second deadline.
    // The limit therefore only matters if a fetch never ends, and then the check below fails
    // instead of the test hanging.
    for (int i = 0; i < 2000 && service.fetching(); ++i) {
      auto t0 = std::chrono::steady_clock::now();
      w.world->StepHeadless();
      // Only the step is timed, not the sleep. A fetch that blocked the frame until its deadline
      // would take far longer than the 0.25 seconds allowed.
      longest = std::max(
          longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(service.fetching()) << path;
    EXPECT_LT(longest, 0.25) << path;
  }
  w.world->StepHeadless();  // the store reads the answer in its Update
  EXPECT_TRUE(store.dataArrived());
  EXPECT_EQ(store.gameConfig.mergeLevel, 8);
}
