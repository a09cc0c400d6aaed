/*
 * Holds the list of promoted games for the whole run and serves the tiles, the full-screen offer
 * and the store links from it. Awake settles which instance stays and installs the hooks, Start
 * waits for the remote configuration, and Load then parses the list, picks a featured game and
 * shuffles the rest. Pictures arrive later through FetchPicture: GetGame passes them to tiles and
 * a small icon cache, while Load requests the featured one that ShowMoregameFull needs. Load runs
 * again whenever new data arrives, so the lists can change between calls.
 */
#include "promo/MoregameManager.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PackageRegistry.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "promo/MoregameFull.h"
#include "promo/MoregameItem.h"
#include "promo/MoregameSheet.h"
#include "shell/API.h"
#include "shell/APIExtention.h"
#include "shell/PlatformAccess.h"
#include "shell/RemoteConfigStore.h"
#include "shell/SplashSceneManager.h"
#include "shell/TrackingManager.h"

namespace game::promo {

namespace {
// Where store pages live when the configuration names nowhere else (the shipped defaults name
// the same): a reserved domain, so a build without a store configured sends nobody anywhere.
constexpr const char* kDefaultStorePrefix = "https://store.tumbletown.invalid/apps/details?id=";
constexpr const char* kDefaultSheetEndpoint = "https://sheets.tumbletown.invalid/export";
constexpr size_t kLoggedListChars = 600;

// Text that CorrectString gives no value for becomes empty, so callers have a single case to test.
std::string Cleaned(const std::string& text) {
  return APIExtention::CorrectString(text).value_or(std::string());
}
}  // namespace

void MoregameManager::Awake() {
  // One manager lives for the whole run: one that appears later (the start-up scene loaded
  // again) leaves the first one in charge and goes.
  for (auto* other : world().FindObjectsOfType<MoregameManager>(true))
    if (other != this && !other->duplicate_) {
      // Set before Destroy because Start and OnDestroy check it. Without it, the leaving copy
      // would clear the offer hook that belongs to the first manager.
      duplicate_ = true;
      world().ClaimSingleton(*other);
      gameObject().Destroy();
      return;
    }
  world().DontDestroyOnLoad(transform().root()->gameObject());

  if (auto* settings = FindSettings(world())) {
    // The key is written at once, so openFirstTime is true only in the first run that has a
    // settings store. ShowMoregameFull holds back unforced offers during that run.
    openFirstTime = settings->GetInt(kFirstOpenKey, 0) != 1;
    if (openFirstTime) settings->SetInt(kFirstOpenKey, 1);
  }

  // The hooks are stored outside this object and could be called after it has gone, so they
  // capture a Ref and look the manager up each time.
  engine::Ref<MoregameManager> self(this);
  defaultsSubscription_ = RemoteConfigStore::SubscribeOnSetDefault([self](engine::Json& defaults) {
    if (auto* m = self.Get()) {
      // Only the phone platforms have a default list; the desktop plays as Android.
      if (API::IsAndroid() || API::IsIOS()) defaults[kRemoteKey] = m->DefaultList().ToJson();
    }
  });
  SplashSceneManager::showMoreGamesOffer() = [self](bool forced, std::function<void()> done) {
    if (auto* m = self.Get())
      m->ShowMoregameFull([done = std::move(done)](bool) { done(); }, forced);
  };
}

void MoregameManager::Start() {
  if (duplicate_) return;
  StartRoutine("WaitRemoteData", WaitRemoteData());
}

void MoregameManager::OnDestroy() {
  // A duplicate never subscribed to anything, and the hook below is not its own to clear.
  if (duplicate_) return;
  RemoteConfigStore::UnsubscribeOnSetDefault(defaultsSubscription_);
  RemoteConfigStore::UnsubscribeOnSetDataCompleted(dataSubscription_);
  SplashSceneManager::showMoreGamesOffer() = nullptr;
  CancelRequest(featuredRequest_);
}

engine::Routine MoregameManager::WaitRemoteData() {
  double until = time().unscaledTime + kRemoteWaitSeconds;
  // The store is looked up on every check because it may appear after this manager. The deadline
  // uses unscaled time, so a paused game does not prolong the wait.
  co_await engine::Wait::Until([this, until] {
    auto* store = RemoteConfigStore::Instance();
    return (store && store->dataArrived()) || time().unscaledTime >= until;
  });
  // Runs whether the data arrived or the time ran out; in the second case GetJson can still answer
  // with the default list.
  Load();
  // A list that arrives later replaces the defaults.
  engine::Ref<MoregameManager> self(this);
  dataSubscription_ = RemoteConfigStore::SubscribeOnSetDataCompleted([self] {
    if (auto* m = self.Get()) m->Load();
  });
}

const MoregameInfors& MoregameManager::DefaultList() const {
  return API::IsIOS() ? IosMoregameInfors : AndroidMoregameInfors;
}

std::string MoregameManager::StorePrefix() const {
  auto* service = world().Get<engine::RemoteConfigService>();
  std::string prefix = service ? service->GetString(kStorePrefixKey) : std::string();
  return prefix.empty() ? kDefaultStorePrefix : prefix;
}

// Accepts the store prefix followed by a package id, or the bare id; what IsPackageName refuses
// gives an empty string. An empty id means the game never counts as installed and its icon is not
// cached. On iOS no prefix is removed.
std::string MoregameManager::PackageId(const std::string& gameLink) const {
  std::string link = Cleaned(gameLink);
  if (!API::IsIOS()) {
    std::string prefix = StorePrefix();
    if (link.starts_with(prefix)) link.erase(0, prefix.size());
  }
  return engine::PackageRegistry::IsPackageName(link) ? link : std::string();
}

// Outside iOS the address is rebuilt from the configured prefix and the checked id, so a link
// without a valid id opens nothing. On iOS the cleaned link is used as it is.
std::string MoregameManager::StorePage(const MoregameInfor& infor) const {
  if (API::IsIOS()) return Cleaned(infor.GameLink);
  std::string id = PackageId(infor.GameLink);
  return id.empty() ? std::string() : StorePrefix() + id;
}

// Rebuilds everything derived from the list. Parsing comes before any member is changed, so an
// unusable text leaves the current games and picture in place.
void MoregameManager::Load() {
  auto* service = world().Get<engine::RemoteConfigService>();
  std::string text = Cleaned(service ? service->GetJson(kRemoteKey, DefaultList().ToJson())
                                     : DefaultList().ToJson());
  engine::Debug::Log("Moregame list: " + (text.size() > kLoggedListChars
                                              ? text.substr(0, kLoggedListChars) + "…"
                                              : text));
  std::string error;
  auto parsed = MoregameInfors::Parse(text, &error);
  if (!parsed) {
    engine::Debug::LogError("The more-games list is not usable (" + error +
                            "); the games shown stay as they were");
    return;
  }
  moregameInfors = std::move(*parsed);

  auto* links = world().Get<PlatformLinks>();
  // Without platform links, or without an id, a game counts as not installed and stays in the
  // list.
  auto installed = [&](const MoregameInfor& e) {
    std::string id = PackageId(e.GameLink);
    return !id.empty() && links && links->isAppInstalled && links->isAppInstalled(id);
  };
  usableMoregames.clear();
  for (auto& e : moregameInfors.Moregames)
    if (!installed(e)) usableMoregames.push_back(e);
  // A player who has every game would otherwise get an empty strip, so the full list is used
  // instead.
  if (usableMoregames.empty()) usableMoregames = moregameInfors.Moregames;

  // The search runs before the shuffle, so the order of the list decides: the first entry marked
  // Feature wins, else the first with a full-screen picture link.
  auto featured = std::find_if(usableMoregames.begin(), usableMoregames.end(),
                               [](auto& e) { return e.Feature; });
  if (featured == usableMoregames.end())
    featured = std::find_if(usableMoregames.begin(), usableMoregames.end(),
                            [](auto& e) { return !Cleaned(e.FullLink).empty(); });
  featuredMoregame.reset();
  if (featured != usableMoregames.end()) {
    // Copied before the erase below, which invalidates the iterator.
    featuredMoregame = *featured;
    if (!IsAddFeatureGameToRandomList) usableMoregames.erase(featured);
  }
  APIExtention::Shuffle(usableMoregames, world().random());
  IsMoregameLoaded = true;

  std::string url;
  if (!FullMoregameShowed && featuredMoregame && !Cleaned(featuredMoregame->FullLink).empty())
    url = Cleaned(featuredMoregame->Portrait ? featuredMoregame->FullPortraitLink
                                             : featuredMoregame->FullLink);
  // The same list arriving again keeps the picture it has (or is downloading).
  bool kept = !url.empty() && url == featuredUrl_ && (featuredImage || featuredRequest_ != 0);
  if (!kept) {
    CancelRequest(featuredRequest_);
    featuredRequest_ = 0;
    featuredImage.reset();
    featuredUrl_ = url;
    if (!url.empty())
      featuredRequest_ = FetchPicture(url, [this](Picture picture) {
        // Zero means that no download is running; the check for a kept picture relies on it.
        featuredRequest_ = 0;
        featuredImage = std::move(picture);
      });
  }
  // Called last, when the lists are ready. The featured picture may still be on its way.
  if (OnMoregameLoaded) OnMoregameLoaded();
}

// Returns the request id, or 0 when nothing was started; in that case `done` has already run with
// null before the return. `done` is not called once the manager has gone, which is why callers can
// capture `this` in it.
uint64_t MoregameManager::FetchPicture(const std::string& url, std::function<void(Picture)> done) {
  engine::HttpUrl parsed;
  std::string why;
  if (!engine::ParseHttpUrl(url, &parsed, &why)) {
    engine::Debug::LogError("Moregame picture refused (" + why + "): " + url);
    done(nullptr);
    return 0;
  }
  auto* http = world().Get<engine::HttpClient>();
  if (!http) {
    done(nullptr);
    return 0;
  }
  engine::Ref<MoregameManager> self(this);
  return http->GetImage(
      url, engine::ImageLimits{}, [self, url, done](const engine::HttpImage& image) {
        auto* m = self.Get();
        if (!m) return;
        if (!image.ok) {
          engine::Debug::LogError("Moregame picture " + url + " failed: " + image.error);
          done(nullptr);
          return;
        }
        // Pictures are shown as RGB: a promoted game's art is opaque.
        done(engine::PixelTexture::Create(m->world().Get<engine::Renderer>(), image.width,
                                          image.height, image.rgba, true));
      });
}

void MoregameManager::CancelRequest(uint64_t id) {
  if (id == 0) return;
  if (auto* http = world().Get<engine::HttpClient>()) http->Cancel(id);
}

void MoregameManager::ShowMoregameFull(std::function<void(bool)> callBack, bool forceFirstTime) {
  // An unforced offer is held back in the first run and after one offer has been shown; a forced
  // one passes both checks.
  if ((FullMoregameShowed || openFirstTime) && !forceFirstTime) return;
  // The picture may still be loading or have failed. The caller is told false and does not wait
  // for it.
  if (!featuredImage || !featuredMoregame) {
    if (callBack) callBack(false);
    return;
  }
  auto view = world().resources().Instantiate(fullTemplate, &transform());
  MoregameFull* full = view ? view.value()->GetComponent<MoregameFull>() : nullptr;
  if (!full) {
    engine::Debug::LogError(
        "The more-games offer cannot be shown: " +
        (view ? fullTemplate + " has no MoregameFull" : view.error().Describe()));
    // The template was created but lacks the component, so the useless object is removed again.
    if (view) view.value()->Destroy();
    if (callBack) callBack(false);
    return;
  }
  full->Show(*featuredMoregame, featuredImage, std::move(callBack), forceFirstTime,
             featuredMoregame->Portrait);
  // From here on Load requests no featured picture, and its next successful run drops the one held
  // here. The open offer has its own share of it.
  FullMoregameShowed = true;
  TrackingManager::Track("Moregame_Impression", {{"GameName", featuredMoregame->GameName}});
}

void MoregameManager::LoadMoreGameItem(engine::Transform& content) {
  for (size_t i = 0; i < usableMoregames.size(); ++i) {
    auto made = world().resources().Instantiate(itemTemplate, &content);
    if (!made) {
      engine::Debug::LogError("More-games tile: " + made.error().Describe());
      // All tiles come from the same template, so the loop ends at the first failure and does not
      // log the same error for each game.
      return;
    }
    engine::GameObject& go = *made.value();
    go.transform().SetLocalScale({1, 1});
    auto* item = go.GetComponent<MoregameItem>();
    if (!item) {
      engine::Debug::LogError("More-games tile: " + itemTemplate + " has no MoregameItem");
      go.Destroy();
      return;
    }
    item->SetData(usableMoregames[i]);
    usedMoregames.push_back(usableMoregames[i]);
    // The strip grows with each tile made, so it fits even if the loop stops early: three tiles
    // give 405 x 150.
    if (auto* rect = content.gameObject().GetComponent<engine::RectTransform>())
      rect->SetSize({float(i + 1) * 135.0f, 150.0f});
    GetGame(*item);
  }
}

MoregameManager::Picture MoregameManager::CachedIcon(const std::string& packageId) const {
  if (packageId.empty()) return nullptr;
  for (auto& [id, picture] : MoregameLoaded)
    if (id == packageId) return picture;
  return nullptr;
}

// Icons are kept in the order they were added, so the oldest goes first, however recently it was
// used. If two tiles download the same icon, the first copy stays.
void MoregameManager::CacheIcon(const std::string& packageId, Picture picture) {
  if (packageId.empty() || !picture || CachedIcon(packageId)) return;
  MoregameLoaded.emplace_back(packageId, std::move(picture));
  // Dropping an icon frees its texture; a tile still showing it draws its built-in tile.
  while (MoregameLoaded.size() > kMaxCachedIcons) MoregameLoaded.erase(MoregameLoaded.begin());
}

void MoregameManager::GetGame(MoregameItem& item) {
  std::string link = Cleaned(item.infor.IconLink);
  if (link.empty()) return;
  std::string packageId = PackageId(item.infor.GameLink);
  if (Picture cached = CachedIcon(packageId)) {
    item.SetIcon(cached);
    return;
  }
  // Must come before FetchPicture, which can answer before it returns. The other way round, a
  // refused address would leave the tile shimmering with no download to end it.
  item.SetLoading(true);
  engine::Ref<MoregameItem> tile(&item);
  uint64_t id = FetchPicture(link, [this, tile, packageId](Picture picture) {
    // Cached before the tile is looked up, so the picture is kept for later tiles even if this one
    // has gone.
    if (picture) CacheIcon(packageId, picture);
    MoregameItem* t = tile.Get();
    if (!t) return;
    t->request = 0;
    if (picture)
      t->SetIcon(picture);
    else
      t->SetLoading(false);
  });
  // An id of 0 means the answer has already been given. Otherwise the tile keeps the id so that
  // its OnDestroy can cancel the download.
  if (MoregameItem* t = tile.Get(); t && id != 0) t->request = id;
}

void MoregameManager::OnClick(const MoregameItem& item) {
  std::string page = StorePage(item.infor);
  if (page.empty()) {
    engine::Debug::LogError("More games: \"" + item.infor.GameName + "\" has no store page");
    return;
  }
  OpenStorePage(world(), page);
}

void MoregameManager::OnClickFull(const MoregameInfor& infor) {
  std::string tracking = Cleaned(infor.TrackingLink);
  // The tracking link takes precedence over the store page here; a tap on a tile goes through
  // OnClick, which uses the store page alone.
  std::string page = tracking.empty() ? StorePage(infor) : tracking;
  if (page.empty()) {
    engine::Debug::LogError("More games: \"" + infor.GameName + "\" has no store page");
  } else {
    OpenStorePage(world(), page);
  }
  TrackingManager::Track("Moregame_Click", {{"GameName", infor.GameName}});
}

// `callBack` is called without a check, so it must not be empty. It gets false at once when the
// address cannot be built or there is no HTTP client, and it is dropped if the manager goes before
// the answer.
void MoregameManager::GetTable(const std::string& id, const std::string& gridId,
                               std::function<void(bool, const std::string&)> callBack) {
  auto* service = world().Get<engine::RemoteConfigService>();
  std::string endpoint = service ? service->GetString(kSheetEndpointKey) : std::string();
  if (endpoint.empty()) endpoint = kDefaultSheetEndpoint;
  std::string error;
  auto url = MoregameSheetUrl(endpoint, id, gridId, &error);
  auto* http = world().Get<engine::HttpClient>();
  if (!url || !http) {
    engine::Debug::LogError("More-games sheet: " + (url ? std::string("no HTTP client") : error));
    callBack(false, {});
    return;
  }
  engine::Ref<MoregameManager> self(this);
  http->Get(*url, [self, callBack](const engine::HttpResponse& r) {
    if (!self) return;
    if (!r.ok) engine::Debug::LogError("More-games sheet download failed: " + r.error);
    callBack(r.ok, r.body);
  });
}

// The list is cleared at once and stays empty if the download fails. It is held by reference until
// the answer comes, so `infors` must live at least that long; a field of this manager does, since
// GetTable drops the answer once the manager has gone.
void MoregameManager::LoadMoregameFromGoogleSheet(MoregameInfors& infors, bool isAndroid,
                                                  std::function<void(bool)> done) {
  infors.Moregames.clear();
  const std::string& id = isAndroid ? AndroidSheetId : IOSSheetId;
  const std::string& grid = isAndroid ? AndroidGridId : IOSGridId;
  GetTable(id, grid, [&infors, done](bool ok, const std::string& csv) {
    if (ok) infors.Moregames = ParseMoregameSheet(csv);
    if (done) done(ok);
  });
}

}  // namespace game::promo
