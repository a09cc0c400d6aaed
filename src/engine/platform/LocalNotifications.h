#pragma once
// Local reminder notifications, the desktop form of the phone's service: scheduled reminders
// are kept in the settings store (so they survive restarts and `tumbletown --list-notifications`
// can show them), fire on the main thread while the game runs (repeating ones move on to their
// next time), and can all be cancelled. Channels are recorded the way phones want them.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class SettingsStore;

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;
};

struct LocalNotification {
  int id = 0;
  std::string title, text, channel, icon;
  std::string accentColor;    // "#rrggbb", empty for the default
  int64_t fireAt = 0;         // Unix seconds
  int64_t repeatSeconds = 0;  // 0: once
};

class LocalNotifications : public Subsystem {
 public:
  static constexpr const char* kSettingsKey = "LocalNotifications";
  using Clock = std::function<int64_t()>;  // Unix seconds

  // `store` may be null: then nothing is kept across runs.
  explicit LocalNotifications(SettingsStore* store, Clock clock = {});

  void RegisterChannel(NotificationChannel channel);
  const std::vector<NotificationChannel>& channels() const { return channels_; }
  // Schedules `n` (its id is assigned) `delaySeconds` from now; returns the id.
  int Schedule(LocalNotification n, int64_t delaySeconds);
  void Cancel(int id);
  void CancelAll();
  // Every scheduled notification, soonest first.
  std::vector<LocalNotification> Scheduled() const { return scheduled_; }
  // The game was opened from a notification (never, on the desktop).
  bool openedFromNotification() const { return false; }
  // Called for each notification that fires while the game runs.
  std::function<void(const LocalNotification&)> onReceived;

  // One line per scheduled notification, for the command line.
  std::string Describe() const;
  void PollInput(World& world) override;

 private:
  int64_t Now() const;
  void Load();
  void Store();

  SettingsStore* store_;
  Clock clock_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
  int nextId_ = 1;
};

}  // namespace engine
