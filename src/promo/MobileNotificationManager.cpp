/*
 * Replaces the app's scheduled local notifications with one fresh repeating reminder at each
 * start, using a randomly picked title and text. It also logs reminders that arrive while the
 * component lives, and removes that handler on destruction. Without a notification service,
 * nothing is scheduled and the push methods return 0.
 */
#include "promo/MobileNotificationManager.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/LocalNotifications.h"

namespace game::promo {

namespace {
const std::string& Pick(const std::vector<std::string>& list, engine::Random& random) {
  // Static because the function returns a reference, which must outlive the call even for an empty
  // list.
  static const std::string kNone;
  if (list.empty()) return kNone;
  return list[size_t(random.Range(0, int(list.size())))];
}
}  // namespace

void MobileNotificationManager::Start() {
  auto* service = world().Get<engine::LocalNotifications>();
  if (!service) return;
  // Clears reminders from earlier runs first, so they do not pile up beside the new one.
  service->CancelAll();
  // The notifications below name this channel, so it is registered before they are scheduled.
  service->RegisterChannel({kChannelId, kChannelName, kChannelDescription, kChannelImportance});
  auto& random = world().random();
  const std::string& title = Pick(notificationTitles, random);
  const std::string& text = Pick(notificationMessages, random);
  PushNotification_Span(title, text, kFirstReminderMinutes, kRepeatHours, iconType);
  if (service->openedFromNotification()) engine::Debug::Log("App was opened with notification!");
  receiving_ = true;
  service->onReceived = [](const engine::LocalNotification& n) {
    engine::Debug::Log("Reminder arrived: id " + std::to_string(n.id) + ", title \"" + n.title +
                       "\", text \"" + n.text + "\", channel " + n.channel);
  };
}

void MobileNotificationManager::OnDestroy() {
  // Only clears the handler if Start got as far as installing one.
  if (!receiving_) return;
  if (auto* service = world().Get<engine::LocalNotifications>()) service->onReceived = nullptr;
}

int MobileNotificationManager::PushNotification(const std::string& title, const std::string& text,
                                                int time) {
  auto* service = world().Get<engine::LocalNotifications>();
  if (!service) return 0;
  engine::LocalNotification n;
  n.title = title;
  n.text = text;
  n.channel = kChannelId;
  n.icon = kLargeIcon;
  // Minutes become seconds, so 5 gives 300; widening before multiplying keeps large values from
  // overflowing int.
  return service->Schedule(std::move(n), int64_t(time) * 60);
}

int MobileNotificationManager::PushNotification_Span(const std::string& title,
                                                     const std::string& text, int time,
                                                     int timeSpan, NotificationIconType icon) {
  auto* service = world().Get<engine::LocalNotifications>();
  if (!service) return 0;
  engine::LocalNotification n;
  n.title = title;
  n.text = text;
  n.channel = kChannelId;
  n.icon = icon == NotificationIconType::SmallIcon ? kSmallIcon : kLargeIcon;
  n.accentColor = kAccentGreen;
  // The repeat interval is given in hours, unlike the first delay in minutes: 24 becomes 86400
  // seconds.
  n.repeatSeconds = int64_t(timeSpan) * 3600;
  return service->Schedule(std::move(n), int64_t(time) * 60);
}

}  // namespace game::promo
