/*
 * Connects the game's ad, messaging, review and analytics calls to the services behind them, with
 * infor as the settings in force. Awake creates the mediator the ad methods rely on; Start copies
 * the Android settings, starts the ads and only then subscribes to the remote config events, which
 * may replace infor later. Banner and interstitial requests are checked here against infor and the
 * connection, then passed to the mediator, which applies its own conditions. The build's version
 * and the stored start day together decide which day-cohort event goes out once tracking is ready.
 */
#include "shell/API.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Numbers.h"
#include "engine/core/World.h"
#include "engine/platform/MessagingService.h"
#include "engine/platform/SettingsStore.h"
#include "shell/AttributionEventToken.h"
#include "shell/GameData.h"
#include "shell/GameplayVariables.h"
#include "shell/PlatformAccess.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ToastMgr.h"
#include "shell/TrackingManager.h"

namespace game {

namespace {
constexpr double kReinitSeconds = 5.0;
// StartDay is kept as local date and time in this format and read back with it.
constexpr const char* kDayFormat = "%Y-%m-%d %H:%M:%S";

std::string FormatLocal(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  std::ostringstream out;
  out << std::put_time(&tm, kDayFormat);
  return out.str();
}

std::optional<std::chrono::system_clock::time_point> ParseLocal(const std::string& text) {
  std::tm tm{};
  std::istringstream in(text);
  in >> std::get_time(&tm, kDayFormat);
  if (in.fail()) return std::nullopt;
  // Lets mktime work out whether daylight saving applied on that date; the zero left by tm{} would
  // claim standard time and shift a summer date by an hour.
  tm.tm_isdst = -1;
  std::time_t tt = std::mktime(&tm);
  if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(tt);
}
}  // namespace

void API::Awake() {
  mediator_ = std::make_unique<AdsMediator>(world());
  // A clock assigned before Awake stays in place. CheckDayCohort calls it without a null check, so
  // it must be set by then.
  if (!clock) clock = [] { return std::chrono::system_clock::now(); };
}

void API::OnDestroy() {
  RemoteConfigStore::UnsubscribeOnSetDefault(onSetDefaultId_);
  RemoteConfigStore::UnsubscribeOnSetDataCompleted(onSetDataCompletedId_);
  // The messaging handlers capture a bare this, so they have to be removed before the component
  // goes away. The remote config handlers hold a Ref and check it.
  if (auto* messaging = world().Get<engine::MessagingService>())
    for (uint64_t id : messagingIds_) messaging->Unsubscribe(id);
}

void API::Start() {
  // A copy: remote settings later change infor and leave the editor-set values as they were.
  infor = androidInfor;
  ShowLoading(false);
  StartRoutine("ReinitAds", ReinitAfterDelay());
  InitAds();
  if (auto* data = GameData::I(); data && !data->FirstOpen()) {
    // Reported once per install: the flag is set once the event went out.
    if (auto* t = TrackingManager::Instance()) {
      // A failed send leaves the flag unset, so the next Start tries again.
      auto r = t->TrackAttributionEvent(AttributionEventToken::FirstOpen.android);
      if (r.ok)
        data->SetFirstOpen(true);
      else
        engine::Debug::LogError("First-open attribution not delivered: " + r.error);
    }
  }
  engine::Ref<API> self(this);
  // Puts the settings in force under apiKey among the defaults, the same key OnSetDataCompleted
  // reads the remote value from.
  onSetDefaultId_ = RemoteConfigStore::SubscribeOnSetDefault([self](engine::Json& defaults) {
    if (auto* api = self.Get()) defaults[api->apiKey] = api->infor.ToJson();
  });
  onSetDataCompletedId_ = RemoteConfigStore::SubscribeOnSetDataCompleted([self] {
    if (auto* api = self.Get()) api->OnSetDataCompleted();
  });
  StartRoutine("DayCohorts", DayCohorts());
}

engine::Routine API::ReinitAfterDelay() {
  co_await engine::Wait::RealSeconds(kReinitSeconds);
  InitAds();
}

// Called at Start and again after kReinitSeconds. The mediator is initialized by the first call
// only; the second just asks for the banner again, which helps when the first request was dropped
// for lack of a connection.
void API::InitAds() {
  if (!finishSetData) {
    mediator_->Init(infor);
    finishSetData = true;
  }
  ShowBanner(AnalyticID::BannerPosition::Bottom, AnalyticID::BannerPlaceID::None);
}

// Registers the messaging handlers on the first call only, so a repeated event does not deliver
// each message twice. The remote settings are looked up on every call, and an absent value leaves
// infor unchanged.
void API::OnSetDataCompleted() {
  if (!messagingSubscribed_) {
    messagingSubscribed_ = true;
    if (auto* messaging = world().Get<engine::MessagingService>()) {
      messagingIds_.push_back(messaging->SubscribeToken([this](const std::string& token) {
        messagingToken_ = token;
        if (onTokenReceived) onTokenReceived(token);
      }));
      messagingIds_.push_back(messaging->SubscribeMessage([this](const engine::PushMessage& m) {
        if (onMessageReceived) onMessageReceived(m.title, m.body);
      }));
    }
  }
  if (auto* rc = RemoteConfigStore::Instance())
    if (const engine::Json* value = rc->RemoteValue(apiKey)) ApplyRemoteSettings(*value);
  DebugLog("debug logging " + std::string(infor.IsEnableDebug ? "on" : "off"));
}

void API::ApplyRemoteSettings(const engine::Json& value) {
  std::string error;
  auto parsed = ApiInfor::FromJson(value, infor, &error);
  if (!parsed) {
    engine::Debug::LogError("Remote \"" + apiKey + "\" is malformed (" + error +
                            "); keeping the current ad settings");
    return;
  }
  infor = *parsed;
  // The mediator keeps its own copy, so both must change together: infor gates banners and
  // interstitials here, while the copy decides the interstitial interval and whether rewarded
  // videos are offered.
  mediator_->ApplySettings(infor);
}

void API::DebugLog(const std::string& message) const {
  if (infor.IsEnableDebug) engine::Debug::Log("Tag Corvane log " + message);
}

void API::ShowLoading(bool show) {
  if (auto* go = loadingObj.Get()) go->SetActive(show);
}

void API::Toast(const std::string& text) {
  lastToast_ = text;
  if (showToast)
    showToast(text);
  else
    ToastMgr::Show(text);
}

void API::ShowBanner(AnalyticID::BannerPosition position, AnalyticID::BannerPlaceID placement) {
  if (!infor.IsUseBanner || HasTurnOffInternet()) return;
  // Records that a banner was asked for, not that one is on screen: the mediator drops the request
  // when there is no ad network.
  bannerShowing_ = true;
  mediator_->ShowAdsBanner(position, placement);
}

void API::HideBanner() {
  bannerShowing_ = false;
  mediator_->HideAdsBanner();
}

void API::ShowFull(Done onClosed, AnalyticID::InterPlaceID placement) {
  if (!infor.IsUseInterstitial || HasTurnOffInternet()) {
    if (onClosed) onClosed(false);
    return;
  }
  DebugLog(std::string("interstitial ") + AnalyticID::NameOf(placement));
  mediator_->ShowAdsInterstitial(std::move(onClosed), placement);
}

// Each request gets a number, and the result of a video counts only if its number is still the
// latest. If request 1 is showing when request 2 arrives, the result of 1 finds rewardRequest_ at
// 2 and is ignored. The tracking event goes out before availability is checked, so it counts
// unavailable requests too.
void API::ShowReward(Done callback, AnalyticID::RewardPlaceID placement) {
  pendingReward_ = std::move(callback);
  uint64_t request = ++rewardRequest_;
  TrackingManager::Track("RewardVideoAd", {{"AdRequest", AnalyticID::NameOf(placement)}});
  if (IsRewardLoaded()) {
    DebugLog(std::string("rewarded ") + AnalyticID::NameOf(placement));
    engine::Ref<API> self(this);
    mediator_->ShowAdsReward(
        [self, request](bool earned) {
          API* api = self.Get();
          if (!api) return;
          api->ShowLoading(false);
          // A newer request replaced this one: its callback is the one that counts.
          if (request != api->rewardRequest_ || !api->pendingReward_) return;
          // Moved out and cleared before the call, so the callback may itself start a new
          // ShowReward without its pending callback being wiped afterwards.
          Done cb = std::move(api->pendingReward_);
          api->pendingReward_ = nullptr;
          cb(earned);
        },
        placement);
    return;
  }
  // Nothing to show now: a load is started for a later try, and the caller is told false at once.
  mediator_->LoadRewardVideoAds();
  Toast(kRewardUnavailableToast);
  Done cb = std::move(pendingReward_);
  pendingReward_ = nullptr;
  if (cb) cb(false);
}

bool API::IsRewardLoaded() { return !HasTurnOffInternet() && mediator_->IsRewardAdAvailable(); }

bool API::HasTurnOffInternet() { return !HasInternet(world()); }

void API::RequestReview() {
  auto* settings = FindSettings(world());
  if (!settings || settings->GetInt(GameplayVariables::IsRated, 0) != 0) return;
  auto* links = world().Get<PlatformLinks>();
  if (!links || !links->requestReview) return;
  engine::Ref<API> self(this);
  // IsRated is written only after the platform reports success, so a failed request can be
  // repeated another time. The links and settings are looked up again because the answer may come
  // later.
  links->requestReview([self](bool ok) {
    API* api = self.Get();
    if (!api || !ok) return;
    auto* l = api->world().Get<PlatformLinks>();
    if (l && l->launchReview) l->launchReview();
    if (auto* s = FindSettings(api->world())) s->SetInt(GameplayVariables::IsRated, 1);
  });
}

bool API::IsAppInstalled(const std::string& bundleID) {
  // Package names are letters, digits, '_' and '.'; anything else cannot name an app.
  if (bundleID.empty() || bundleID.size() > 255) return false;
  // The cast matters: passing a negative char to isalnum is undefined behaviour.
  for (char c : bundleID)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
  auto* links = world().Get<PlatformLinks>();
  if (!links || !links->isAppInstalled) return false;
  try {
    return links->isAppInstalled(bundleID);
  } catch (const std::exception& e) {
    engine::Debug::LogError("Installed-app check of \"" + bundleID + "\" failed: " + e.what());
    return false;
  }
}

// Splits at the dots and adds the parts up from the right: "1.4.12" gives 12 * 1 + 4 * 10 + 1 *
// 100 = 152. Text without a dot is a single part of weight 1.
int API::VersionNumberOf(std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t begin = 0;;) {
    size_t dot = text.find('.', begin);
    parts.push_back(
        text.substr(begin, dot == std::string_view::npos ? std::string_view::npos : dot - begin));
    if (dot == std::string_view::npos) break;
    begin = dot + 1;
  }
  // From the last part to the first, weighted 1, 10, 100, …; a part that is not a whole
  // number counts as 0, and the sum saturates instead of overflowing.
  int64_t total = 0;
  int64_t weight = 1;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    int value = engine::ParseInt<int>(*it).value_or(0);
    if (value < 0) value = 0;
    if (value != 0) {
      // Only a non-zero part this far left saturates the result; zero parts add nothing, however
      // many there are.
      if (weight > INT32_MAX) return INT32_MAX;
      total += static_cast<int64_t>(value) * weight;
      if (total > INT32_MAX) return INT32_MAX;
    }
    // The weight stops growing at 10^10, the first power of ten above INT32_MAX, so neither it nor
    // the product above can overflow int64_t.
    if (weight <= INT32_MAX) weight *= 10;
  }
  return static_cast<int>(total);
}

int API::GetVersionNumber() {
  // The build's own version: the same for every world, worked out once.
  static const int version = VersionNumberOf(TT_VERSION);
  return version;
}

// Waits for tracking to be initialized before the check, because CheckDayCohort stores its
// progress right after each event and would not send that event again.
engine::Routine API::DayCohorts() {
  co_await engine::Wait::Until([] {
    auto* t = TrackingManager::Instance();
    return t && t->IsInited;
  });
  CheckDayCohort();
}

// The first run stores the version, the time and day 0, and sends d0. Later runs compare against
// these stored values and send at most one event each.
void API::CheckDayCohort() {
  auto* s = FindSettings(world());
  if (!s) return;
  int version = GetVersionNumber();
  std::string startDay = s->GetString(GameplayVariables::StartDay, "0");
  auto now = clock();
  if (startDay == "0") {
    s->SetInt(GameplayVariables::StartVersion, version);
    TrackingManager::Track("cohort_day", {{"d0", int64_t{version}}});
    s->SetString(GameplayVariables::StartDay, FormatLocal(now));
    s->SetInt(GameplayVariables::PlayedDay, 0);
    return;
  }
  int startVersion = s->GetInt(GameplayVariables::StartVersion, 0);
  // Only players still on the version they started with are counted; after an update no further
  // day events are sent.
  if (startVersion != version) return;
  auto start = ParseLocal(startDay);
  if (!start) {
    engine::Debug::LogError("Stored StartDay \"" + startDay +
                            "\" is not a date; day cohorts skipped");
    return;
  }
  auto elapsed = std::chrono::duration<double>(now - *start).count();
  // Counts full 24-hour periods, not calendar dates: from 20:00 to 10:00 the next morning is 50400
  // s, or 0.58 of a day, so still day 0.
  int days = static_cast<int>(std::floor(elapsed / 86400.0));
  // Each day is reported once, and days without a launch are skipped: a player who returns after
  // three days sends d3 only. A clock set back gives a negative count and sends nothing.
  if (s->GetInt(GameplayVariables::PlayedDay, 0) < days) {
    s->SetInt(GameplayVariables::PlayedDay, days);
    TrackingManager::Track("cohort_day", {{"d" + std::to_string(days), int64_t{startVersion}}});
  }
}

}  // namespace game
