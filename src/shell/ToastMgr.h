#pragma once
// Short self-dismissing messages near the bottom of the screen ("Not Enough Coin"). A new
// toast appears below the ones still showing, which move up; each fades out after a moment
// and then calls its callback, if any. Lives on the screen stack's toast layer.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"

namespace game {

class ToastMgr : public engine::Component, public engine::WorldSingleton<ToastMgr> {
 public:
  using Callback = std::function<void()>;

  float showSeconds = 1.8f;
  float fadeSeconds = 0.25f;
  size_t maxToasts = 3;

  // Shows a message through the stack's toast layer; logs it when there is none. `seconds`
  // keeps it up longer than showSeconds (a message the player must not miss).
  static void Show(const std::string& message, Callback callback = nullptr, float seconds = 0);
  void ShowToast(const std::string& message, Callback callback = nullptr, float seconds = 0);
  // Messages on screen, oldest first.
  std::vector<std::string> Showing() const;
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("showSeconds", &ToastMgr::showSeconds);
    b.Field("fadeSeconds", &ToastMgr::fadeSeconds);
  }

 private:
  struct Toast {
    engine::Ref<engine::GameObject> object;
    std::string message;
    Callback callback;
    float age = 0;
    float seconds = 0;  // 0: showSeconds
  };
  void Finish(Toast& t);
  std::vector<Toast> toasts_;
};

}  // namespace game
