// Downloads against a local server: good answers, errors, a hung connection, a trickle past the
// deadline, oversized answers and image size checks. Each ends within its deadline plus a
// second, answers on the main thread, and no call to Deliver ever blocks.
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/platform/HttpClient.h"
#include "engine/platform/ImageHeader.h"
#include "support/LocalServer.h"
#include "support/TestSupport.h"

using engine::HttpClient;
using engine::HttpImage;
using engine::HttpOptions;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;

namespace {

// Tests the HTTP client with the test itself acting as the game loop. Get and GetImage only start
// a request; its callback runs later, inside Deliver and on the thread that calls it, so tests
// keep pumping, mostly through DeliverUntil. Quick sets tight limits: one second to connect or to
// read, two seconds overall, and 256 KiB, half the size of the /big page. The fixture serves the
// pages that several tests share, while the last two tests check the image header reader and the
// URL parser without a network.
HttpOptions Quick() {
  HttpOptions o;
  o.connectTimeoutSeconds = 1;
  o.readTimeoutSeconds = 1;
  o.deadlineSeconds = 2;
  o.maxBytes = 256 * 1024;
  return o;
}

// Delivers until `done` holds; returns the wall time it took and the longest single Deliver.
struct Waited {
  double seconds = 0;
  double longestDeliver = 0;
};
// The limit turns a lost answer into a failed assertion in the caller instead of an endless loop.
// If `done` holds from the start, nothing is delivered and both times stay 0.
template <class Pred>
Waited DeliverUntil(HttpClient& http, Pred done, double limit = 15) {
  Waited w;
  auto start = Clock::now();
  while (!done() && w.seconds < limit) {
    auto t0 = Clock::now();
    http.Deliver();
    w.longestDeliver =
        std::max(w.longestDeliver, std::chrono::duration<double>(Clock::now() - t0).count());
    // Leaves the processor to the client and server threads between deliveries. Only the Deliver
    // call is timed for longestDeliver, so this pause does not count towards it.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    w.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return w;
}

// A small PNG made with SDL_image.
std::string MakePng(int w, int h) {
  testing_support::TempDir dir;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // The green value of 200 is what the decoding test looks for in the second byte of the first
  // pixel.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  auto file = dir.path() / "i.png";
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  // Binary mode keeps the PNG's line-end bytes unchanged on platforms that translate them in text
  // files.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only the header of a PNG that claims to be `w` × `h`.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The explicit length is needed because the text begins with zero bytes, which would otherwise
  // end it at once. 0x0d is 13, the size of the IHDR data: two 4-byte sizes and the five bytes
  // added after them.
  b += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores numbers with the highest byte first, so 20000 (0x4E20) becomes 00 00 4E 20.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
  b += std::string("\x08\x06\0\0\0", 5);
  b += std::string(64, '\0');
  return b;
}

struct HttpClientTest : ::testing::Test {
  LocalServer server;
  // Declared after the server and therefore destroyed before it, so the client is gone by the time
  // the server goes away.
  HttpClient http{Quick()};
  void SetUp() override {
    server.Serve("/good", R"({"a": 1})");
    server.Serve("/big", std::string(512 * 1024, ' '));
    server.Serve("/image", MakePng(5, 3), "image/png");
    // Only 93 bytes long, so it passes the byte limit, yet it claims 400 million pixels, or 1.6 GB
    // at four bytes each. The declared size has to be checked before decoding.
    server.Serve("/huge", PngHeader(20000, 20000), "image/png");
    server.Serve("/notimage", "<html></html>", "text/html");
    server.Start();
  }
};

}  // namespace

TEST_F(HttpClientTest, TextAnswersArriveOnTheMainThreadOnly) {
  std::optional<HttpResponse> got;
  std::thread::id caller = std::this_thread::get_id(), answered;
  http.Get(server.Url("/good"), [&](const HttpResponse& r) {
    got = r;
    answered = std::this_thread::get_id();
  });
  EXPECT_FALSE(got);  // never inside the call
  auto w = DeliverUntil(http, [&] { return got.has_value(); });
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, R"({"a": 1})");
  EXPECT_EQ(answered, caller);
  EXPECT_LT(w.seconds, 2.0);
  // An answered request no longer counts as pending.
  EXPECT_EQ(http.pending(), 0u);
}

// Redirects are followed on the host we asked, never to another host, port or scheme: a
// redirected answer from elsewhere is an error the caller logs, and the other host never sees
// a request.
TEST_F(HttpClientTest, RedirectsStayOnTheHostThatWasAsked) {
  LocalServer other;
  // Atomic because the handler counts on a server thread while the test reads the total on its
  // own.
  std::atomic<int> otherHits{0};
  other.server.Get("/good", [&](const httplib::Request&, httplib::Response& res) {
    ++otherHits;
    res.set_content(R"({"evil": 1})", "application/json");
  });
  other.Start();
  auto redirect = [&](const std::string& from, std::string to) {
    // The handler keeps its own copy of `to`, since it runs long after this lambda has returned.
    server.server.Get(from, [to](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", to);
    });
  };
  redirect("/to-good", "/good");
  server.Serve("/dir/good", R"({"a": 1})");
  // Relative to /dir/relative, "good" means /dir/good, so the target has to be resolved against
  // the folder of the current path.
  redirect("/dir/relative", "good");
  redirect("/absolute-same", server.Url("/good"));
  redirect("/other-host", "http://localhost:" + std::to_string(other.port) + "/good");
  redirect("/other-port", other.Url("/good"));
  // A target that starts with // keeps the scheme but names a new host and port. Taken for a local
  // path, it would hide the change of port.
  redirect("/scheme-relative", "//127.0.0.1:" + std::to_string(other.port) + "/good");
  redirect("/file", "file:///etc/passwd");
  // Host and port stay the same and only the scheme changes, which is enough for a refusal.
  redirect("/https", "https://127.0.0.1:" + std::to_string(server.port) + "/good");
  redirect("/empty", "");
  // Points to itself, so following has to stop by itself, and it must end with the same error as
  // the refused targets.
  redirect("/loop", "/loop");
  struct Case {
    const char* path;
    bool ok;
  };
  const Case cases[] = {
      {"/to-good", true},     {"/dir/relative", true}, {"/absolute-same", true},
      {"/other-host", false}, {"/other-port", false},  {"/scheme-relative", false},
      {"/file", false},       {"/https", false},       {"/empty", false},
      {"/loop", false},
  };
  for (const Case& c : cases) {
    std::optional<HttpResponse> got;
    http.Get(server.Url(c.path), [&](const HttpResponse& r) { got = r; });
    DeliverUntil(http, [&] { return got.has_value(); });
    ASSERT_TRUE(got) << c.path;
    EXPECT_EQ(got->ok, c.ok) << c.path << ": " << got->error;
    if (c.ok) {
      EXPECT_EQ(got->body, R"({"a": 1})") << c.path;
    } else {
      EXPECT_NE(got->error.find("redirect not followed"), std::string::npos)
          << c.path << ": " << got->error;
      EXPECT_TRUE(got->body.empty()) << c.path;
    }
  }
  EXPECT_EQ(otherHits, 0) << "the other host was never asked";
}

TEST_F(HttpClientTest, FailuresEndWithinTheirDeadline) {
  struct Case {
    const char* what;
    std::string url;
    const char* error;  // a fragment of the reason
  };
  // A trickle keeps bytes coming, which can hold off a time-out on single reads, so the overall
  // deadline has to end it. The size limit is tried with and without an announced length, because
  // a check of the header alone would miss the second case.
  const Case cases[] = {
      {"hung connection", server.Url("/hang"), ""},
      {"trickle past the deadline", server.Url("/trickle"), "deadline"},
      {"oversized with a length", server.Url("/big"), "limit"},
      {"oversized without a length", server.Url("/endless"), "limit"},
      {"missing page", server.Url("/nothing"), "404"},
      {"nobody listening", "http://127.0.0.1:1/x", ""},
      {"not http", "ftp://127.0.0.1/x", "only http"},
      {"file URL", "file:///etc/passwd", "only http"},
      {"no host", "http:///x", "host"},
  };
  for (const Case& c : cases) {
    std::optional<HttpResponse> got;
    http.Get(c.url, [&](const HttpResponse& r) { got = r; });
    auto w = DeliverUntil(http, [&] { return got.has_value(); });
    ASSERT_TRUE(got) << c.what;
    EXPECT_FALSE(got->ok) << c.what;
    EXPECT_TRUE(got->body.empty()) << c.what;
    EXPECT_NE(got->error.find(c.error), std::string::npos) << c.what << ": " << got->error;
    // Two seconds of deadline plus one of slack, so each case has to end in under three.
    EXPECT_LT(w.seconds, Quick().deadlineSeconds + 1) << c.what;
    // A Deliver that waited for the network would show up here as one long call.
    EXPECT_LT(w.longestDeliver, 0.1) << c.what;
  }
}

TEST_F(HttpClientTest, OfflineFailsAtTheNextDelivery) {
  http.SetOffline(true);
  std::optional<HttpResponse> got;
  http.Get(server.Url("/good"), [&](const HttpResponse& r) { got = r; });
  // Even a failure known at once is not reported inside Get; the callback waits for Deliver.
  EXPECT_FALSE(got);
  http.Deliver();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->error, "offline");
}

TEST_F(HttpClientTest, CancelledRequestsNeverAnswer) {
  int calls = 0;
  auto id = http.Get(server.Url("/hang"), [&](const HttpResponse&) { ++calls; });
  http.Cancel(id);
  // Keeps delivering until the request is gone, which gives a callback that was wrongly kept its
  // chance to run and be counted.
  DeliverUntil(http, [&] { return http.pending() == 0; });
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ImagesDecodeOnlyWithinTheirSizeLimit) {
  struct Case {
    const char* path;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      {"/image", true, ""},
      {"/huge", false, "20000x20000"},
      {"/notimage", false, "not a PNG"},
      {"/hang", false, ""},
  };
  for (const Case& c : cases) {
    std::optional<HttpImage> got;
    // The pair is the largest size accepted: the 5 x 3 image fits well inside it and the 20000 x
    // 20000 one does not.
    http.GetImage(server.Url(c.path), {1024, 1024}, [&](const HttpImage& i) { got = i; });
    auto w = DeliverUntil(http, [&] { return got.has_value(); });
    ASSERT_TRUE(got) << c.path;
    EXPECT_EQ(got->ok, c.ok) << c.path << ": " << got->error;
    EXPECT_NE(got->error.find(c.error), std::string::npos) << c.path << ": " << got->error;
    EXPECT_LT(w.seconds, Quick().deadlineSeconds + 1) << c.path;
    if (c.ok) {
      EXPECT_EQ(got->width, 5);
      EXPECT_EQ(got->height, 3);
      // Rows are packed without padding: 5 x 3 pixels at four bytes make 60.
      ASSERT_EQ(got->rgba.size(), 5u * 3 * 4);
      EXPECT_EQ(got->rgba[1], 200);  // green
    }
  }
}

TEST(ImageHeader, ReadsTheDeclaredSize) {
  engine::ImageHeader h;
  // Width and height differ so that swapping them would be noticed.
  ASSERT_TRUE(engine::ImageHeader::Read(PngHeader(20000, 30000), &h));
  EXPECT_STREQ(h.format, "png");
  EXPECT_EQ(h.width, 20000);
  EXPECT_EQ(h.height, 30000);
  // GIF stores the low byte first, so 10 00 is 16 and 20 00 is 32. The explicit length keeps the
  // final zero byte in the string.
  ASSERT_TRUE(engine::ImageHeader::Read(std::string("GIF89a\x10\x00\x20\x00", 10), &h));
  EXPECT_EQ(h.width, 16);
  EXPECT_EQ(h.height, 32);
  // JPEG: SOI, an APP0 segment, then SOF0 with height 0x0100 and width 0x0200.
  std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x01\x00\x02\x00", 17);
  ASSERT_TRUE(engine::ImageHeader::Read(jpeg, &h));
  // JPEG puts the height before the width, the reverse of PNG and GIF.
  EXPECT_EQ(h.width, 512);
  EXPECT_EQ(h.height, 256);
  // The last input declares a segment length of 1, less than the two bytes which the length field
  // itself takes up, so the reader cannot simply skip ahead by it.
  for (std::string bad :
       {std::string(), std::string("\x89PNG"), std::string("hello world, not an image"),
        std::string("\xFF\xD8\xFF\xE0\x00\x01", 6)})
    EXPECT_FALSE(engine::ImageHeader::Read(bad, &h)) << bad;
}

TEST(HttpUrl, OnlyPlainHttpAndHttpsUrls) {
  engine::HttpUrl u;
  ASSERT_TRUE(engine::ParseHttpUrl("https://example.org/a/b?c=1#frag", &u, nullptr));
  EXPECT_EQ(u.scheme, "https");
  EXPECT_EQ(u.host, "example.org");
  EXPECT_EQ(u.port, 443);
  // The query stays part of the path, while the fragment after # is cut off because it is not sent
  // to a server.
  EXPECT_EQ(u.path, "/a/b?c=1");
  // The scheme is matched without regard to case, and a URL without a path gets "/".
  ASSERT_TRUE(engine::ParseHttpUrl("HTTP://127.0.0.1:8080", &u, nullptr));
  EXPECT_EQ(u.port, 8080);
  EXPECT_EQ(u.path, "/");
  // Ports must be whole numbers from 1 to 65535, so 0, 99999 and 8x are all refused.
  for (const char* bad :
       {"example.org", "ftp://x/", "http://", "http://a:0/", "http://a:99999/", "http://user:pw@a/",
        "http://a/b c", "http://a:8x/", "javascript:alert(1)"})
    EXPECT_FALSE(engine::ParseHttpUrl(bad, &u, nullptr)) << bad;
}
