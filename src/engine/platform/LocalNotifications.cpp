/*
 * Keeps reminders in scheduled_, sorted by fireAt, and mirrors them as a JSON list under one
 * settings key. The constructor loads that list; Schedule, Cancel and CancelAll change it and end
 * in Store, which sorts it and writes it back. PollInput takes out the due entries or moves them
 * to their next time, stores the result, and only then calls onReceived.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Reflection.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {
std::string FormatUtc(int64_t t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return text;
}
}  // namespace

LocalNotifications::LocalNotifications(SettingsStore* store, Clock clock)
    : store_(store), clock_(std::move(clock)) {
  Load();
}

int64_t LocalNotifications::Now() const {
  if (clock_) return clock_();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void LocalNotifications::Load() {
  scheduled_.clear();
  if (!store_) return;
  std::string text = store_->GetString(kSettingsKey, "[]");
  auto parsed = ParseJson(text, "stored notifications");
  // A failed parse becomes a default Json, which is no array, so unreadable text and a wrong shape
  // end in the same branch.
  Json list = parsed ? std::move(parsed.value()) : Json();
  if (!list.is_array()) {
    Debug::LogError("Stored notifications are not a JSON list; they are dropped");
    return;
  }
  for (auto& j : list) {
    // A missing key yields a default Json, which fails the integer test, so the get calls on id
    // and fireAt below find integers.
    if (!j.is_object() || !j.value("id", Json()).is_number_integer() ||
        !j.value("fireAt", Json()).is_number_integer())
      continue;  // a damaged entry is dropped, the others kept
    LocalNotification n;
    n.id = j["id"].get<int>();
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.channel = j.value("channel", "");
    n.icon = j.value("icon", "");
    n.accentColor = j.value("accentColor", "");
    n.fireAt = j["fireAt"].get<int64_t>();
    n.repeatSeconds = std::max<int64_t>(0, j.value("repeatSeconds", int64_t{0}));
    // Stored ids 2 and 7 make the next id 8, so a new reminder cannot share an id with a loaded
    // one.
    nextId_ = std::max(nextId_, n.id + 1);
    scheduled_.push_back(std::move(n));
  }
  std::stable_sort(scheduled_.begin(), scheduled_.end(),
                   [](auto& a, auto& b) { return a.fireAt < b.fireAt; });
}

void LocalNotifications::Store() {
  // Sorting comes before the null check because PollInput relies on the soonest entry being in
  // front, with or without a store. Entries due at the same second keep their order.
  std::stable_sort(scheduled_.begin(), scheduled_.end(),
                   [](auto& a, auto& b) { return a.fireAt < b.fireAt; });
  if (!store_) return;
  Json list = Json::array();
  for (auto& n : scheduled_)
    list.push_back({{"id", n.id},
                    {"title", n.title},
                    {"text", n.text},
                    {"channel", n.channel},
                    {"icon", n.icon},
                    {"accentColor", n.accentColor},
                    {"fireAt", n.fireAt},
                    {"repeatSeconds", n.repeatSeconds}});
  store_->SetString(kSettingsKey, list.dump());
}

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
  // Registering an id again replaces the earlier channel and moves it to the end of the list.
  std::erase_if(channels_, [&](auto& c) { return c.id == channel.id; });
  channels_.push_back(std::move(channel));
}

// A negative delay counts as zero, which makes the reminder due at the next poll; a negative
// repeat counts as once.
int LocalNotifications::Schedule(LocalNotification n, int64_t delaySeconds) {
  n.id = nextId_++;
  n.fireAt = Now() + std::max<int64_t>(0, delaySeconds);
  n.repeatSeconds = std::max<int64_t>(0, n.repeatSeconds);
  Debug::Log("Notification " + std::to_string(n.id) + " \"" + n.title + "\" scheduled for " +
             FormatUtc(n.fireAt));
  scheduled_.push_back(std::move(n));
  Store();
  // n has been moved from and nextId_ already raised, so the id given out is one less.
  return nextId_ - 1;
}

void LocalNotifications::Cancel(int id) {
  std::erase_if(scheduled_, [&](auto& n) { return n.id == id; });
  Store();
}

void LocalNotifications::CancelAll() {
  scheduled_.clear();
  Store();
}

std::string LocalNotifications::Describe() const {
  if (scheduled_.empty()) return "no notifications scheduled\n";
  std::string out;
  for (auto& n : scheduled_) {
    out += std::to_string(n.id) + "  " + FormatUtc(n.fireAt);
    // 5400 seconds print as "every 1.5 h".
    if (n.repeatSeconds > 0) {
      char every[48];
      std::snprintf(every, sizeof every, "  every %g h",
                    static_cast<double>(n.repeatSeconds) / 3600.0);
      out += every;
    }
    out += "  [" + n.channel + "]  " + n.title + " — " + n.text + "\n";
  }
  return out;
}

void LocalNotifications::PollInput(World&) {
  // The front entry is the soonest, so when it is not due none is, and nothing is written to the
  // store.
  if (scheduled_.empty() || scheduled_.front().fireAt > Now()) return;
  int64_t now = Now();
  std::vector<LocalNotification> fired;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->fireAt > now) {
      ++it;
      continue;
    }
    // Copied before fireAt moves on, so the handler sees the time the reminder was due.
    fired.push_back(*it);
    if (it->repeatSeconds > 0) {
      // The next time after now (a game left closed for days fires once, not once per day).
      int64_t periods = (now - it->fireAt) / it->repeatSeconds + 1;
      // With fireAt 100, a repeat of 60 and now 250, periods is 150 / 60 + 1 = 3 and fireAt
      // becomes 280. The + 1 keeps the result later than now even when now falls exactly on a
      // repeat.
      it->fireAt += periods * it->repeatSeconds;
      ++it;
    } else {
      it = scheduled_.erase(it);
    }
  }
  // Stored before the handlers run: they may call Schedule or Cancel, which change scheduled_,
  // while the loop below walks its own list.
  Store();
  for (auto& n : fired) {
    Debug::Log("Notification received: id " + std::to_string(n.id) + ", \"" + n.title + "\", \"" +
               n.text + "\", channel " + n.channel);
    if (onReceived) onReceived(n);
  }
}

}  // namespace engine
