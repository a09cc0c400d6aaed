// Analytics back ends: the JSON-lines file and the batching HTTP collector against a local
// server (good, down then back, bad URLs).
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include "engine/core/Debug.h"
#include "engine/platform/HttpAnalyticsCollector.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Checks both analytics back ends by what comes out at the far end: lines read back from the file,
// or batches received by a server in the same process. Event builds the input they share, and
// Collector runs the server on its own thread. The HTTP tests queue events with Send, request
// posting with Flush, and wait with WaitUntilFlushed before they compare counts, because posting
// happens apart from the caller. LogCapture counts the errors logged, so a lasting failure can be
// shown to be reported once.
AnalyticsEvent Event(std::string name, AnalyticsParams params = {}) {
  AnalyticsEvent e;
  e.name = std::move(name);
  e.params = std::move(params);
  e.wallTime = UtcTimestamp();
  e.runSeconds = 1.5;
  return e;
}

// Parses each line by itself. The JSON parser throws on malformed text, so an event broken over
// two lines fails the test instead of being skipped.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

// A collector on 127.0.0.1 that keeps every batch it accepts.
struct Collector {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Guards batches and status, which the handler uses on the server's threads. Hold it to read
  // batches, or to change status once a client may be posting.
  std::mutex mutex;
  std::vector<nlohmann::json> batches;
  int status = 200;

  Collector() {
    server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      res.status = status;
      // A refused batch is not kept, so EventCount covers accepted events only.
      if (status == 200) batches.push_back(nlohmann::json::parse(req.body));
    });
    // Binding comes before the thread starts, so the port is already known when url() is called.
    port = server.bind_to_any_port("127.0.0.1");
    // The constructor then waits until the server is running, so that a test's first post finds it
    // listening.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~Collector() {
    // Must come before the join: the thread stays in listen_after_bind until the server is
    // stopped.
    server.stop();
    thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/collect"; }
  // Takes the mutex itself, and std::mutex is not recursive, so call it before locking the mutex
  // in a test, not after.
  size_t EventCount() {
    std::lock_guard lock(mutex);
    size_t n = 0;
    for (auto& b : batches) n += b["events"].size();
    return n;
  }
};

}  // namespace

TEST(AnalyticsBackendTest, FileGetsOneJsonLinePerEventAndKeepsEarlierRuns) {
  testing_support::TempDir dir;
  // The folder "sub" does not exist yet, so the back end has to create it.
  auto file = dir.path() / "sub" / JsonLinesAnalytics::kFileName;
  {
    JsonLinesAnalytics a(file);
    EXPECT_TRUE(a.Send(Event("lv_start_1")).ok);
    EXPECT_TRUE(a.Send(Event("race_com_2", {{"coin_earn", int64_t{40}}})).ok);
  }
  {
    JsonLinesAnalytics b(file);  // the next run appends
    EXPECT_TRUE(b.Send(Event("screen_follow", {{"Home", "Play"}, {"quote\"and\nline", "é"}})).ok);
  }
  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "lv_start_1");
  EXPECT_EQ(lines[0]["kind"], "analytics");
  // 1.5 has an exact binary form, so plain equality holds after the trip through text.
  EXPECT_EQ(lines[0]["run_s"], 1.5);
  EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
  EXPECT_EQ(lines[1]["params"]["coin_earn"], 40);
  EXPECT_EQ(lines[2]["params"]["Home"], "Play");
  EXPECT_EQ(lines[2]["params"]["quote\"and\nline"], "é") << "awkward texts stay on one line";
}

TEST(AnalyticsBackendTest, ATornLastLineIsEndedBeforeTheNextEvent) {
  testing_support::TempDir dir;
  // One whole line, then one that stops mid-text without a newline, as an interrupted write leaves
  // it. Appending directly would glue the next event to the torn text and spoil both.
  auto file = dir.Write("analytics.jsonl", "{\"event\": \"whole\"}\n{\"event\": \"cut sh");
  {
    JsonLinesAnalytics a(file);
    EXPECT_TRUE(a.Send(Event("next")).ok);
  }
  // ReadLines cannot be used here, since parsing the torn line would throw.
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "{\"event\": \"cut sh") << "the torn line stays as it was";
  EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "next") << "and the next event is whole";
}

TEST(AnalyticsBackendTest, APipeInPlaceOfTheFileIsRefusedAtOnce) {
  testing_support::TempDir dir;
  auto fifo = dir.path() / "analytics.jsonl";
  // Opening a FIFO for writing normally blocks until something opens it for reading, and nothing
  // here ever does, so a plain open would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  JsonLinesAnalytics a(fifo);
  LogCapture log;
  EXPECT_FALSE(a.Send(Event("x")).ok) << "returns instead of waiting for a reader";
  EXPECT_EQ(log.CountErrors(), 1);
}

TEST(AnalyticsBackendTest, UnwritableFileReportsTheFailure) {
  testing_support::TempDir dir;
  auto blocker = dir.Write("blocked", "a file where a folder should be");
  // A path below a regular file cannot be created by any user, so this fails even when the tests
  // run as root, where permission bits would not stop the write.
  JsonLinesAnalytics a(blocker / "analytics.jsonl");
  LogCapture log;
  auto r = a.Send(Event("lv_start_1"));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(a.Send(Event("lv_start_2")).ok);
  EXPECT_EQ(log.CountErrors(), 1) << "said once, not per event";
}

TEST(AnalyticsBackendTest, CollectorPostsBatches) {
  Collector server;
  HttpCollectorOptions o;
  o.url = server.url();
  o.batchSize = 50;
  // Far longer than the test needs, so the posting checked here does not depend on the timer.
  o.intervalSeconds = 60;
  HttpAnalyticsCollector c(o);
  for (int i = 0; i < 120; ++i) EXPECT_TRUE(c.Send(Event("e" + std::to_string(i))).ok);
  c.Flush();
  ASSERT_TRUE(c.WaitUntilFlushed(30));
  EXPECT_EQ(server.EventCount(), 120u);
  EXPECT_EQ(c.posted(), 120u);
  EXPECT_EQ(c.queued(), 0u);
  std::lock_guard lock(server.mutex);
  // 120 events at no more than 50 a batch need at least three posts; more, smaller batches are
  // also accepted.
  ASSERT_GE(server.batches.size(), 3u);
  EXPECT_EQ(server.batches.front()["events"][0]["event"], "e0") << "in order";
  for (auto& b : server.batches) EXPECT_LE(b["events"].size(), 50u);
}

TEST(AnalyticsBackendTest, CollectorKeepsEventsWhileTheServerRefuses) {
  Collector server;
  server.status = 503;
  HttpCollectorOptions o;
  o.url = server.url();
  // Of the 40 events sent, e0 to e9 are dropped to stay within 30, which leaves e10 at the front
  // of the queue.
  o.maxQueued = 30;
  HttpAnalyticsCollector c(o);
  LogCapture log;
  for (int i = 0; i < 40; ++i) c.Send(Event("e" + std::to_string(i)));
  c.Flush();
  // True here means that the posting attempt has ended, not that the queue is empty: the server
  // refused the batch and 30 events are still queued.
  ASSERT_TRUE(c.WaitUntilFlushed(30));
  // A second failing attempt in the same streak, which must not log another error.
  c.Flush();
  ASSERT_TRUE(c.WaitUntilFlushed(30));
  EXPECT_EQ(server.EventCount(), 0u);
  EXPECT_EQ(c.queued(), 30u) << "capped";
  EXPECT_EQ(c.dropped(), 10u);
  EXPECT_EQ(log.CountErrors(), 1) << "one error per failing streak";
  {
    std::lock_guard lock(server.mutex);
    server.status = 200;
  }
  c.Flush();
  ASSERT_TRUE(c.WaitUntilFlushed(30));
  EXPECT_EQ(server.EventCount(), 30u);
  std::lock_guard lock(server.mutex);
  EXPECT_EQ(server.batches.front()["events"][0]["event"], "e10") << "the oldest were dropped";
}

// A collector that takes the connection and never answers: the game's pause (Flush) and exit
// (destruction) must not wait for its time-out. The bound is far below that time-out, so load
// on the machine cannot make this fail; waiting for the collector would.
TEST(AnalyticsBackendTest, ACollectorThatNeverAnswersHoldsUpNeitherPauseNorExit) {
  Collector server;
  std::mutex gate;
  // Locked before any request arrives, so the /silent handler stops at its own lock and holds its
  // answer back until the test lets go.
  std::unique_lock held(gate);
  std::atomic<bool> entered{false};
  server.server.Post("/silent", [&](const httplib::Request&, httplib::Response& res) {
    entered = true;
    std::lock_guard wait(gate);  // until the test is done
    res.status = 200;
  });
  HttpCollectorOptions o;
  o.url = "http://127.0.0.1:" + std::to_string(server.port) + "/silent";
  o.readTimeoutSeconds = 60;
  o.intervalSeconds = 60;
  using clock = std::chrono::steady_clock;
  auto start = clock::now();
  {
    HttpAnalyticsCollector c(o);
    for (int i = 0; i < 10; ++i) c.Send(Event("e" + std::to_string(i)));
    // Several pauses in a row, to show that their waits do not add up either.
    for (int pause = 0; pause < 5; ++pause) c.Flush();
    while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    c.Flush();  // a pause while a post hangs
  }             // exit while it still hangs
  double seconds = std::chrono::duration<double>(clock::now() - start).count();
  EXPECT_LT(seconds, 20.0) << "waited for a collector that never answers";
  held.unlock();
}

TEST(AnalyticsBackendTest, CollectorUrlsAreChecked) {
  struct Case {
    const char* url;
    bool ok;
  };
  // The refused cases cover other schemes, a login in the URL, a port above 65535, a missing host,
  // a raw space and a missing scheme.
  const Case cases[] = {
      {"http://127.0.0.1:8080/collect", true},
      {"https://collector.example/batch", true},
      {"http://host", true},
      {"ftp://host/x", false},
      {"file:///etc/passwd", false},
      {"http://user:pw@host/x", false},
      {"http://host:99999/x", false},
      {"http://:80/x", false},
      {"http://host/a b", false},
      {"host/x", false},
  };
  for (const auto& c : cases) {
    HttpAnalyticsCollector::Target t;
    std::string why;
    EXPECT_EQ(HttpAnalyticsCollector::ParseUrl(c.url, t, &why), c.ok) << c.url << ": " << why;
  }
  LogCapture log;
  HttpCollectorOptions o;
  o.url = "ftp://host/x";
  // Constructing with a bad URL does not throw; the refusal shows in the result of Send.
  HttpAnalyticsCollector bad(o);
  EXPECT_FALSE(bad.Send(Event("x")).ok);
  bad.Flush();  // returns at once
}
