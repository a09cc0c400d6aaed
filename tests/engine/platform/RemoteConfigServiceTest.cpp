// The remote configuration service: defaults, a fetched answer over them, and every way an
// answer can be bad (malformed, wrong types, hung, trickling, oversized), each keeping the
// defaults with one error line and ending within its deadline plus a second.
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/platform/RemoteConfigService.h"
#include "support/LocalServer.h"
#include "support/TestSupport.h"

using engine::HttpClient;
using engine::HttpOptions;
using engine::Json;
using engine::RemoteConfigService;
using Clock = std::chrono::steady_clock;

namespace {

const char* kDefaults = R"({"mergeLevel": 2, "modeRacingOn": true, "title": "Tumbletown",
  "speed": 1.5, "gameConfig": {"mergeLevel": 2}, "Lv": ["3-1-0"]})";

HttpOptions Quick() {
  HttpOptions o;
  o.connectTimeoutSeconds = 1;
  o.readTimeoutSeconds = 1;
  o.deadlineSeconds = 2;
  o.maxBytes = 64 * 1024;
  return o;
}

struct RemoteConfigServiceTest : ::testing::Test {
  LocalServer server;
  HttpClient http{Quick()};
  RemoteConfigService config{&http};
  int completed = 0;

  void SetUp() override {
    config.AddDefaults(Json::parse(kDefaults));
    config.SubscribeDataCompleted([this] { ++completed; });
    server.Serve(
        "/good",
        R"({"mergeLevel": 7, "title": "Remote", "gameConfig": "{\"mergeLevel\": 5}", "extra": 1})");
    server.Serve("/malformed", R"({"mergeLevel": 7,)");
    server.Serve("/array", R"([1, 2, 3])");
    server.Serve("/wrongtypes",
                 R"({"mergeLevel": "seven", "modeRacingOn": 1, "Lv": "nope", "speed": 3})");
    server.Serve("/big", "{\"pad\": \"" + std::string(100 * 1024, 'x') + "\"}");
    server.Start();
  }
  // Fetches and delivers until the fetch has ended; returns the wall seconds it took.
  double FetchAndWait(const std::string& source) {
    auto start = Clock::now();
    config.Fetch(source, Quick());
    double seconds = 0;
    while (config.fetching() && seconds < 15) {
      http.Deliver();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds;
  }
  void ExpectDefaults(const char* what) {
    EXPECT_EQ(config.GetInt("mergeLevel"), 2) << what;
    EXPECT_TRUE(config.GetBool("modeRacingOn")) << what;
    EXPECT_EQ(config.GetString("title"), "Tumbletown") << what;
  }
};

}  // namespace

TEST_F(RemoteConfigServiceTest, AGoodAnswerReplacesTheDefaults) {
  EXPECT_FALSE(config.dataArrived());
  engine::LogCapture log;
  FetchAndWait(server.Url("/good"));
  EXPECT_TRUE(config.dataArrived());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(log.CountErrors(), 0);
  EXPECT_EQ(config.GetInt("mergeLevel"), 7);
  EXPECT_EQ(config.GetString("title"), "Remote");
  EXPECT_TRUE(config.GetBool("modeRacingOn"));  // not in the answer: the default
  EXPECT_DOUBLE_EQ(config.GetFloat("speed"), 1.5);
  EXPECT_EQ(Json::parse(config.GetJson("gameConfig"))["mergeLevel"], 5);
  EXPECT_EQ(config.GetInt("extra"), 1);  // keys the defaults lack are kept for their readers
  EXPECT_EQ(config.GetInt("missing", 42), 42);
  EXPECT_EQ(config.remoteValues().size(), 4u);
}

TEST_F(RemoteConfigServiceTest, BadAnswersKeepTheDefaultsAndLogOneError) {
  const char* paths[] = {"/malformed", "/array",   "/hang",   "/trickle",
                         "/big",       "/endless", "/missing"};
  for (const char* path : paths) {
    engine::LogCapture log;
    double seconds = FetchAndWait(server.Url(path));
    EXPECT_LT(seconds, Quick().deadlineSeconds + 1) << path;
    EXPECT_FALSE(config.dataArrived()) << path;
    EXPECT_EQ(completed, 0) << path;
    EXPECT_EQ(log.CountErrors(), 1) << path;
    ExpectDefaults(path);
  }
}

// Nesting that would exhaust the stack of any recursive walk (copying, dumping) is refused
// when the answer is read, whether it is the answer itself or JSON text inside a value.
TEST_F(RemoteConfigServiceTest, DeeplyNestedAnswersAreRefusedBeforeAnythingWalksThem) {
  auto nested = [](int depth, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
  };
  const std::string answers[] = {
      "{\"mergeLevel\": 7, \"deep\": " + nested(150000, "1") + "}",
      "{\"mergeLevel\": 7, \"deep\": " + nested(129, "") + "}",
      "{\"mergeLevel\": 7, \"gameConfig\": \"" + std::string(50000, '{') + "\"}",
  };
  for (const std::string& answer : answers) {
    engine::LogCapture log;
    bool applied = config.ApplyAnswer(answer, "test");
    if (applied) {
      EXPECT_EQ(config.GetInt("mergeLevel"), 7);
      EXPECT_EQ(log.CountErrors(), 1) << "the JSON text inside a value is refused";
      config.ApplyAnswer("{}", "reset");
    } else {
      EXPECT_EQ(log.CountErrors(), 1);
      ExpectDefaults("deep");
    }
  }
  engine::LogCapture log;
  EXPECT_FALSE(config.ApplyAnswer(answers[0], "test"));
  EXPECT_TRUE(log.Contains("deeper than"));
}

TEST_F(RemoteConfigServiceTest, ValuesOfTheWrongTypeKeepTheirDefaults) {
  engine::LogCapture log;
  FetchAndWait(server.Url("/wrongtypes"));
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("mergeLevel"));
  EXPECT_TRUE(config.dataArrived());  // the rest of the answer counts
  ExpectDefaults("wrong types");
  EXPECT_EQ(config.Values()["Lv"], Json::parse(R"(["3-1-0"])"));
  EXPECT_DOUBLE_EQ(config.GetFloat("speed"), 3);
}

TEST_F(RemoteConfigServiceTest, AnswersFromFiles) {
  testing_support::TempDir dir;
  engine::LogCapture log;
  config.Fetch(dir.Write("good.json", R"({"mergeLevel": 11})").string(), Quick());
  EXPECT_EQ(config.GetInt("mergeLevel"), 11);
  EXPECT_EQ(completed, 1);
  config.Fetch((dir.path() / "none.json").string(), Quick());
  config.Fetch(dir.Write("big.json", std::string(Quick().maxBytes + 1, ' ')).string(), Quick());
  EXPECT_EQ(log.CountErrors(), 2);
  EXPECT_EQ(config.GetInt("mergeLevel"), 11);  // a failed fetch keeps what was applied before
  EXPECT_EQ(completed, 1);
}

TEST(RemoteConfigServiceGetters, TypedGettersConvertOrFallBack) {
  RemoteConfigService config(nullptr);
  config.AddDefaults(Json::parse(
      R"({"b": "true", "n": "12", "f": "2.5", "o": {"x": 1}, "s": 3, "bad": "12abc"})"));
  EXPECT_TRUE(config.GetBool("b"));
  EXPECT_EQ(config.GetInt("n"), 12);
  EXPECT_DOUBLE_EQ(config.GetFloat("f"), 2.5);
  EXPECT_EQ(config.GetString("s"), "3");
  EXPECT_EQ(Json::parse(config.GetJson("o"))["x"], 1);
  EXPECT_EQ(config.GetInt("bad", -1), -1);
  EXPECT_FALSE(config.GetBool("o", false));
}
