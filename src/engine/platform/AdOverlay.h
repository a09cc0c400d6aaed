#pragma once
// Draws the simulated ad network's ads on their own canvas above everything: the banner strip
// at its requested edge, and the full-screen interstitial or rewarded video with its countdown,
// progress bar and close button (which it forwards to the network). The look is the template
// data/ui/Ads/AdOverlay; this component only shows, hides and updates its parts.

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AdNetwork;

class AdOverlay : public Component {
 public:
  Ref<GameObject> banner;
  Ref<GameObject> fullScreen;
  Ref<Text> countdown;
  Ref<Text> note;
  Ref<Button> close;
  Ref<Image> progress;

  void Start() override;
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("banner", &AdOverlay::banner);
    b.Field("fullScreen", &AdOverlay::fullScreen);
    b.Field("countdown", &AdOverlay::countdown);
    b.Field("note", &AdOverlay::note);
    b.Field("close", &AdOverlay::close);
    b.Field("progress", &AdOverlay::progress);
  }

 private:
  void Refresh(AdNetwork* network);
  bool bannerAtTop_ = false;
};

}  // namespace engine
