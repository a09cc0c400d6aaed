#pragma once
// Short self-dismissing messages near the bottom of the screen ("Not Enough Coin"). A new
// toast appears below the ones still showing, which move up; each fades out after a moment
// and then calls its callback, if any. Lives on the screen stack's toast layer.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ToastMgr : public engine::Component {
 public:
  static ToastMgr* Instance() { return instance_; }
  using Callback = std::function<void()>;

  float showSeconds = 1.8f;
  float fadeSeconds = 0.25f;
  size_t maxToasts = 3;

  // Shows a message through the stack's toast layer; logs it when there is none.
  static void Show(const std::string& message, Callback callback = nullptr);
  void ShowToast(const std::string& message, Callback callback = nullptr);
  // Messages on screen, oldest first.
  std::vector<std::string> Showing() const;

  void Awake() override;
  void OnDestroy() override;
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
  };
  void Finish(Toast& t);
  std::vector<Toast> toasts_;
  static inline ToastMgr* instance_ = nullptr;
};

}  // namespace game
