// Network time: HTTP dates in their three forms, the offset taken from a server's Date header,
// and the system-clock fallback with its flag when there is no server or it fails.
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/HttpClient.h"
#include "engine/platform/NetworkTime.h"
#include "support/LocalServer.h"

using engine::NetworkTime;
using namespace std::chrono;

namespace {
system_clock::time_point At(int64_t unixSeconds) {
  return system_clock::time_point(seconds(unixSeconds));
}

void WaitUntilFetched(engine::HttpClient& http, const NetworkTime& time) {
  for (int i = 0; i < 1000 && time.fetching(); ++i) {
    http.Deliver();
    std::this_thread::sleep_for(milliseconds(5));
  }
}
}  // namespace

TEST(NetworkTime, ParsesTheThreeHttpDateForms) {
  const int64_t kRfcExample = 784111777;  // Sun, 06 Nov 1994 08:49:37 GMT
  for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                           "Sun Nov  6 08:49:37 1994"}) {
    auto t = NetworkTime::ParseHttpDate(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(*t, At(kRfcExample)) << text;
  }
  EXPECT_EQ(*NetworkTime::ParseHttpDate("Thu, 01 Jan 2037 00:00:00 GMT"), At(2114380800));
  for (const char* bad :
       {"", "yesterday", "Sun, 06 Nov 1994 08:49:37 PST", "Sun, 06 Foo 1994 08:49:37 GMT",
        "Sun, 32 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 25:49:37 GMT",
        "Sun, 06 Nov 1994 08:49:37 GMT trailing"})
    EXPECT_FALSE(NetworkTime::ParseHttpDate(bad)) << bad;
}

TEST(NetworkTime, TakesTheServersDateAsAnOffsetFromTheSystemClock) {
  LocalServer server;
  server.server.Get("/time", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", "Thu, 01 Jan 2037 00:00:00 GMT");
    res.set_content("", "text/plain");
  });
  server.Start();
  engine::HttpClient http;
  NetworkTime time(&http);
  auto system = At(1700000000);
  time.SetSystemClock([&] { return system; });
  EXPECT_FALSE(time.IsTimeLoaded());
  time.Fetch(server.Url("/time"));
  WaitUntilFetched(http, time);
  EXPECT_TRUE(time.IsTimeLoaded());
  EXPECT_FALSE(time.usingFallback());
  EXPECT_EQ(time.Now(), At(2114380800));
  system += hours(2);  // the offset holds while the system clock runs on
  EXPECT_EQ(time.Now(), At(2114380800) + hours(2));
}

TEST(NetworkTime, FallsBackToTheSystemClockWithAFlag) {
  engine::HttpClient http;
  auto system = At(1700000000);
  {
    // No server configured: the system clock is the source.
    NetworkTime time(&http);
    time.SetSystemClock([&] { return system; });
    time.Fetch("");
    EXPECT_TRUE(time.IsTimeLoaded());
    EXPECT_TRUE(time.usingFallback());
    EXPECT_EQ(time.Now(), system);
  }
  {
    // A server that cannot be reached: not loaded, but the time still answers.
    http.SetOffline(true);
    NetworkTime time(&http);
    time.SetSystemClock([&] { return system; });
    time.Fetch("http://127.0.0.1:1/time");
    WaitUntilFetched(http, time);
    EXPECT_FALSE(time.IsTimeLoaded());
    EXPECT_TRUE(time.usingFallback());
    EXPECT_EQ(time.Now(), system);
  }
}
