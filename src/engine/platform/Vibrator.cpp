/*
 * Records positive vibration requests and, when SDL's controller subsystem is running, rumbles one
 * gamepad, opened on first need and reused.
 */
#include "engine/platform/Vibrator.h"

#include <string>

#include <SDL.h>

#include "engine/core/Debug.h"

namespace engine {

Vibrator::~Vibrator() {
  if (pad_) SDL_GameControllerClose(pad_);
}

bool Vibrator::VibrateGated(int milliseconds, double now, double gap) {
  if (now < nextAllowed_) return false;
  // With now 10 and gap 0.5, a call at 10.4 is refused and leaves the gate alone; one at 10.5
  // passes.
  nextAllowed_ = now + gap;
  Vibrate(milliseconds);
  return true;
}

void Vibrator::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  history_.push_back(milliseconds);
  Debug::Log("Vibrate " + std::to_string(milliseconds) + " ms");
  // Only where the app opened the controller subsystem (windowed runs); headless runs only log.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  // An unplugged pad is dropped so that the loop below can open another.
  if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
  }
  for (int i = 0; !pad_ && i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
  if (pad_) SDL_GameControllerRumble(pad_, 0x6000, 0xA000, static_cast<Uint32>(milliseconds));
}

}  // namespace engine
