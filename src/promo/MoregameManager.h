#pragma once
// Cross-promotion of our other games. The list arrives as the remote configuration's
// "moregameInfor" text (our default list is contributed as its default); games the device has
// installed are dropped, one featured game may be offered full screen once per run at the end
// of the splash (never on the first run ever), and the others fill icon strips. Taps open the
// game's store page.
//
// Everything from the network is distrusted: only http(s) addresses are fetched or opened, the
// client's caps hold (time-outs, deadline, size, picture size checked before decoding), at most
// twenty entries and twenty cached icons are kept, package ids pass the package-name filter,
// and an answer that arrives after its view is gone reaches nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"
#include "engine/render/PixelTexture.h"
#include "promo/MoregameInfor.h"

namespace engine {
class Transform;
}

namespace game::promo {

class MoregameItem;

class MoregameManager : public engine::Component, public engine::WorldSingleton<MoregameManager> {
 public:
  static constexpr const char* kFirstOpenKey = "FirstOpenMoreGame";
  static constexpr const char* kRemoteKey = "moregameInfor";
  // Remote configuration keys of the store-page prefix and the spreadsheet export endpoint.
  static constexpr const char* kStorePrefixKey = "store_page_prefix";
  static constexpr const char* kSheetEndpointKey = "moregame_sheet_endpoint";
  static constexpr size_t kMaxCachedIcons = 20;
  // The remote configuration is waited for this long at most (as the shell waits for it).
  static constexpr double kRemoteWaitSeconds = 3.0;

  using Picture = std::shared_ptr<const engine::PixelTexture>;

  // Scene data.
  bool IsAddFeatureGameToRandomList = false;  // the featured game stays in the icon strips too
  std::string AndroidSheetId, IOSSheetId;     // spreadsheet document ids (44 characters)
  std::string AndroidGridId, IOSGridId;       // decimal sheet ids
  MoregameInfors AndroidMoregameInfors;       // default lists, one per platform
  MoregameInfors IosMoregameInfors;
  std::string fullTemplate = "ui/Promo/MoregameFull";  // the full-screen offer
  std::string itemTemplate = "ui/Promo/MoregameItem";  // one tile of an icon strip

  // State.
  std::function<void()> OnMoregameLoaded;  // called after every load of the list
  bool IsMoregameLoaded = false;
  bool FullMoregameShowed = false;             // the offer was shown in this run
  bool openFirstTime = false;                  // this is the first run ever
  MoregameInfors moregameInfors;               // the list as parsed
  std::vector<MoregameInfor> usableMoregames;  // for the icon strips, shuffled
  std::vector<MoregameInfor> usedMoregames;    // given to strip tiles so far
  std::optional<MoregameInfor> featuredMoregame;
  Picture featuredImage;  // the offer's picture, once downloaded
  // Icon pictures by package id, oldest first; the oldest is dropped past kMaxCachedIcons.
  std::vector<std::pair<std::string, Picture>> MoregameLoaded;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Reads "moregameInfor" and rebuilds the lists; a malformed text is logged and changes nothing.
  void Load();
  // The full-screen offer of the featured game: nothing (no callback) when already shown in
  // this run or on the first run ever, unless forced; callBack(false) without a picture;
  // otherwise shown, and callBack(true) when it closes.
  void ShowMoregameFull(std::function<void(bool)> callBack, bool forceFirstTime);
  // A tile per usable game under `content`, which is sized to fit them.
  void LoadMoreGameItem(engine::Transform& content);
  // Loads the tile's icon (from the cache when it holds the game's).
  void GetGame(MoregameItem& item);
  // A tile was tapped: its store page opens.
  void OnClick(const MoregameItem& item);
  // The offer was tapped: the tracking link (or the store page) opens, reported to analytics.
  void OnClickFull(const MoregameInfor& infor);

  // The package id of a store link (the link without the store-page prefix), or "" when what
  // is left is not a package name.
  std::string PackageId(const std::string& gameLink) const;
  // Where a tap on a tile leads (store prefix + package id), "" when there is nowhere.
  std::string StorePage(const MoregameInfor& infor) const;
  std::string StorePrefix() const;
  Picture CachedIcon(const std::string& packageId) const;
  // Keeps an icon under its package id; past kMaxCachedIcons the oldest is dropped (and freed).
  void CacheIcon(const std::string& packageId, Picture picture);

  // The spreadsheet import: downloads the platform's sheet, then fills `infors` (cleared first).
  void LoadMoregameFromGoogleSheet(MoregameInfors& infors, bool isAndroid,
                                   std::function<void(bool ok)> done = {});
  // Downloads sheet `gridId` of document `id` as CSV: callBack(ok, text).
  void GetTable(const std::string& id, const std::string& gridId,
                std::function<void(bool ok, const std::string& csv)> callBack);

  template <class B>
  static void Reflect(B& b) {
    b.Field("IsAddFeatureGameToRandomList", &MoregameManager::IsAddFeatureGameToRandomList);
    b.Field("AndroidSheetId", &MoregameManager::AndroidSheetId);
    b.Field("IOSSheetId", &MoregameManager::IOSSheetId);
    b.Field("AndroidGridId", &MoregameManager::AndroidGridId);
    b.Field("IOSGridId", &MoregameManager::IOSGridId);
    b.Field("AndroidMoregameInfors", &MoregameManager::AndroidMoregameInfors);
    b.Field("IosMoregameInfors", &MoregameManager::IosMoregameInfors);
    b.Field("fullTemplate", &MoregameManager::fullTemplate);
    b.Field("itemTemplate", &MoregameManager::itemTemplate);
  }

  // Downloads a picture; `done` gets nullptr after any failure (logged). Addresses other than
  // http(s) are refused without a request. Returns the request id, 0 when none was made.
  // `done` runs only while this manager lives.
  uint64_t FetchPicture(const std::string& url, std::function<void(Picture)> done);
  void CancelRequest(uint64_t id);

 private:
  engine::Routine WaitRemoteData();
  const MoregameInfors& DefaultList() const;

  bool duplicate_ = false;
  bool loadedOnce_ = false;
  uint64_t featuredRequest_ = 0;
  std::string featuredUrl_;  // the address of featuredImage (or of its download)
  uint64_t defaultsSubscription_ = 0, dataSubscription_ = 0;
};

}  // namespace game::promo
