#pragma once
// The screens world with the cross-promotion parts: a real HTTP client with short limits, the
// remote configuration service, the installed-package list, local reminders on a clock the test
// moves, and a local server that serves our test pictures (rendered from the game's own
// sprites, tests/data/promo) and the hostile answers.

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PackageRegistry.h"
#include "engine/platform/RemoteConfigService.h"
#include "promo/MoregameManager.h"
#include "promo/PromoComponents.h"
#include "shell/ScreensWorld.h"
#include "support/LocalServer.h"

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(testing_support::TestData() / "promo" / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A PNG whose header claims `width` × `height` pixels (and holds nothing more).
inline std::string PngHeaderOnly(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xff);
  png += std::string("\x08\x06\0\0\0", 5);
  png += std::string(4, '\0');  // CRC, never reached
  return png;
}

struct PromoServer : LocalServer {
  std::mutex mutex;
  std::map<std::string, int> hits;
  std::atomic<int> lateMillis{300};

  PromoServer() {
    for (const char* name : {"SkyHopperIcon", "BakeryBlitzIcon", "MarbleMazeIcon", "HarborHeroIcon",
                             "SkyHopperPortrait", "SkyHopperLandscape"})
      Serve(std::string("/") + name + ".png", ReadFixture(std::string(name) + ".png"), "image/png");
    Serve("/huge.png", PngHeaderOnly(20000, 20000), "image/png");
    Serve("/big.png", std::string(3 * 1024 * 1024, 'x'), "image/png");
    // An icon that answers after a while (a slow network).
    std::string icon = ReadFixture("HarborHeroIcon.png");
    server.Get("/late.png", [this, icon](const httplib::Request&, httplib::Response& res) {
      for (int waited = 0; waited < lateMillis && !stopping; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content(icon, "image/png");
    });
    server.set_logger([this](const httplib::Request& req, const httplib::Response&) {
      std::lock_guard lock(mutex);
      ++hits[req.path];
    });
    Start();
  }
  // The server stops before the counters go (the base would stop it only after them).
  ~PromoServer() { Stop(); }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex);
    return hits[path];
  }
  int TotalHits() {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& [path, count] : hits) n += count;
    return n;
  }
};

struct PromoWorld : ScreensWorld {
  PromoServer server;
  engine::HttpClient* http = nullptr;
  engine::RemoteConfigService* config = nullptr;
  engine::PackageRegistry* packages = nullptr;
  engine::LocalNotifications* notifications = nullptr;
  int64_t now = 1'800'000'000;  // the reminders' clock, Unix seconds

  // Short limits keep the time-out tests quick; the caps themselves are the client's.
  static engine::HttpOptions QuickLimits() {
    engine::HttpOptions o;
    o.connectTimeoutSeconds = 1;
    o.readTimeoutSeconds = 1;
    o.deadlineSeconds = 1;
    return o;
  }

  PromoWorld() {
    game::promo::RegisterPromoComponents(world->registry());
    http = &world->AddSystem<engine::HttpClient>(QuickLimits());
    config = &world->AddSystem<engine::RemoteConfigService>(http);
    auto defaults = world->resources().ReadJson("config/remote_defaults");
    if (defaults) config->AddDefaults(defaults.value());
    packages = &world->AddSystem<engine::PackageRegistry>();
    auto* links = world->Get<game::PlatformLinks>();
    links->isAppInstalled = [this](const std::string& name) { return packages->IsInstalled(name); };
    notifications =
        &world->AddSystem<engine::LocalNotifications>(settings.get(), [this] { return now; });
  }

  std::string Url(const std::string& path) const { return server.Url(path); }
  static std::string Store(const std::string& package) {
    return "https://store.tumbletown.invalid/apps/details?id=" + package;
  }

  // The manager as the start-up scene places it, with no default list of its own.
  game::promo::MoregameManager& Manager() {
    if (auto* m = game::promo::MoregameManager::Instance()) return *m;
    auto& go = world->CreateGameObject("MoregameManager");
    auto& m = go.AddComponent<game::promo::MoregameManager>();
    Step();
    return m;
  }
  // The remote configuration answers with `list` as the "moregameInfor" text; the manager
  // loads it on the next frames.
  void Answer(const engine::Json& list) {
    engine::Json answer;
    answer["moregameInfor"] = list.is_string() ? list.get<std::string>() : list.dump();
    config->ApplyAnswer(answer.dump(), "test");
    Step(2);
  }
  // Steps frames (real time passing) until `done` or `seconds` of real time.
  bool Pump(const std::function<bool()>& done, double seconds = 3) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool Settle(double seconds = 3) {
    return Pump([this] { return http->pending() == 0; }, seconds);
  }
  // Every analytics event of a name, as "param=value" of its first parameter, in order.
  std::vector<std::string> Tracked(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : events->events) {
      if (e.name != name || e.params.empty()) continue;
      const auto& [key, value] = e.params.front();
      if (auto* text = std::get_if<std::string>(&value)) out.push_back(key + "=" + *text);
    }
    return out;
  }
  const std::vector<std::string>& Opened() {
    return world->Get<game::PlatformLinks>()->storePagesOpened;
  }
};

// One list entry, as the tests write them.
inline engine::Json Entry(const std::string& name, const std::string& package,
                          engine::Json more = engine::Json::object()) {
  engine::Json e = {{"GameName", name}, {"GameLink", PromoWorld::Store(package)}};
  for (auto& [k, v] : more.items()) e[k] = v;
  return e;
}
inline engine::Json List(std::vector<engine::Json> entries) {
  engine::Json list;
  list["Moregames"] = engine::Json::array();
  for (auto& e : entries) list["Moregames"].push_back(std::move(e));
  return list;
}
