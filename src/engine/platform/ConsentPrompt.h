#pragma once
// The tracking-consent question, asked once per installation: the answer is kept in the
// settings store and later asks go straight on. The canvas draws `asking()` with "Allow" and
// "Ask App Not to Track" and forwards them to Answer; headless runs answer "not allowed" on the
// next frame (the answer that shares nothing).

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class SettingsStore;

class ConsentPrompt : public Subsystem {
 public:
  static constexpr const char* kSettingsKey = "TrackingConsent";  // 1 allowed, 0 not

  ConsentPrompt(SettingsStore* store, bool autoAnswer) : store_(store), autoAnswer_(autoAnswer) {}

  // Asks when no answer is stored yet; `then` runs once the player has answered (or on the next
  // frame when an answer is known).
  void AskThen(std::function<void()> then);
  bool asking() const { return asking_; }
  // The stored answer, if there is one.
  std::optional<bool> answer() const;
  // The player's answer; stored, and every waiting caller goes on.
  void Answer(bool allow);

  // The canvas turns this off when it draws the dialog and forwards its buttons.
  void SetAutoAnswer(bool on) { autoAnswer_ = on; }

  void PollInput(World& world) override;

 private:
  SettingsStore* store_;
  bool autoAnswer_;
  bool asking_ = false;
  bool askedThisFrame_ = false;
  std::optional<bool> sessionAnswer_;  // without a store
  std::vector<std::function<void()>> waiting_, ready_;
};

}  // namespace engine
