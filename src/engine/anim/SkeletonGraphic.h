#pragma once
// Shows the SkeletonAnimation of the same object on a user-interface canvas: the character on
// a result popup, an animated title, a chest that opens. The skeleton animates as everywhere
// else; this graphic only places it in its element (skeleton origin at the element's pivot,
// `pixelsPerUnit` canvas units per skeleton unit) and fades it with its canvas group.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"

namespace engine {

class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic() { raycastTarget = false; }

  float pixelsPerUnit = 100;

  void Awake() override;
  void OnDestroy() override;
  void Draw(UIDrawContext& ctx) override;
  SkeletonAnimation* skeleton() const;

  template <class B>
  static void Reflect(B& b) {
    Graphic::Reflect(b);
    b.Field("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit);
  }
};

}  // namespace engine
