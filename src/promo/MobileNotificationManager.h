#pragma once
// The daily reminder: each start of the game replaces whatever reminder it had scheduled with
// one 12 hours ahead that repeats every 24 hours, its title and text drawn (independently)
// from four friendly phrases. Reminders that arrive while the game runs are logged.
//
// MobileNotificationManagerIOS is its counterpart on the second phone platform, which
// schedules nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "promo/NotificationIconType.h"

namespace game::promo {

class MobileNotificationManager : public engine::Component {
 public:
  static constexpr const char* kChannelId = "message_channel_id";
  static constexpr const char* kChannelName = "messagechannel name";
  static constexpr const char* kChannelDescription = "Generic notifications";
  static constexpr int kChannelImportance = 3;
  static constexpr const char* kSmallIcon = "icon_0";
  static constexpr const char* kLargeIcon = "icon_1";
  static constexpr const char* kAccentGreen = "#00ff00";
  static constexpr int kFirstReminderMinutes = 720;
  static constexpr int kRepeatHours = 24;

  std::vector<std::string> notificationTitles = Phrases();
  std::vector<std::string> notificationMessages = Phrases();
  NotificationIconType iconType = NotificationIconType::LargeIcon;

  void Start() override;
  void OnDestroy() override;

  // One notification `time` minutes from now with the large icon. Returns its id (0: none).
  int PushNotification(const std::string& title, const std::string& text, int time);
  // One notification `time` minutes from now, repeating every `timeSpan` hours, green accent;
  // the small icon for SmallIcon, else the large one. Returns its id (0: none).
  int PushNotification_Span(const std::string& title, const std::string& text, int time,
                            int timeSpan, NotificationIconType icon);

  static std::vector<std::string> Phrases() {
    return {"You Have A Gift", "I Miss You", "Many gifts are waiting for you",
            "Continue with the adventures ..."};
  }

  template <class B>
  static void Reflect(B& b) {
    b.Field("iconType", &MobileNotificationManager::iconType);
  }

 private:
  bool receiving_ = false;
};

class MobileNotificationManagerIOS : public engine::Component {
 public:
  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::promo
