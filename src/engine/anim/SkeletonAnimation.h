#pragma once
// A skeletal-animated character on a game object: the skeleton data named by
// `skeletonDataAsset` ("skeletons/Hero" reads data/skeletons/Hero.json), a skin, and
// animations on tracks. The animation service advances it at the animator step of the frame
// (FrameLoop.h, step 7), where its callbacks fire. The pose for that time is worked out when
// something first looks at it (drawing, a bone's position, the skeleton itself) or before the
// next change: a character nobody draws, as in a headless run, is never posed for nothing,
// and whoever looks sees exactly the pose of the last advance.
//
//   auto e = skel.SetAnimation(0, "Mode_Pull/coin1", false);
//   if (e) e->onComplete = [this](TrackEntry&) { Idle(); };
//   skel.AddAnimation(0, "Mode_Pull/idle", true, 0);
//
// Unknown animation or skin names play or change nothing (calls return null/false).
// The object's scale mirrors the drawing (negative x faces left), and so does flipX.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationTracks.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Drawable.h"

namespace engine {

class SkeletonAnimation : public Drawable {
 public:
  // ---- authored ----
  std::string skeletonDataAsset;  // resource path of the skeleton JSON
  std::string initialSkinName;    // skin worn at start; empty: the default skin only
  std::string animationName;      // played on track 0 at start when set
  bool loop = true;
  float timeScale = 1;
  float defaultMix = 0.1f;  // blend between animations of a track, seconds
  bool flipX = false;
  Color color = Color::White();  // multiplies every slot's colour (alpha fades it)

  template <class B>
  static void Reflect(B& b) {
    Drawable::Reflect(b);
    b.Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset);
    b.Field("initialSkinName", &SkeletonAnimation::initialSkinName);
    b.Field("animationName", &SkeletonAnimation::animationName);
    b.Field("loop", &SkeletonAnimation::loop);
    b.Field("timeScale", &SkeletonAnimation::timeScale);
    b.Field("defaultMix", &SkeletonAnimation::defaultMix);
    b.Field("flipX", &SkeletonAnimation::flipX);
    b.Field("color", &SkeletonAnimation::color);
  }

  void Awake() override;
  void OnDrawableEnable() override;
  void OnDrawableDisable() override;

  // Loads (or reloads) the skeleton data and starts over: setup pose, initial skin and
  // animation. Logs and returns false when the data cannot be read; the component then
  // stays empty (valid() false) and every call is ignored.
  bool Initialize(bool overwrite = false);
  // Swaps to other skeleton data and skin and starts over.
  bool SetSkeletonData(std::string_view resourcePath, std::string_view skinName);
  bool valid() const { return skeleton_ != nullptr; }

  // Posed for the last advance first (see the top of this file).
  Skeleton* skeleton() {
    PoseIfPending();
    return skeleton_.get();
  }
  const Skeleton* skeleton() const {
    PoseIfPending();
    return skeleton_.get();
  }
  AnimationTracks* state() {
    PoseIfPending();
    return state_.get();
  }

  // ---- animations ----
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop,
                                           float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;
  bool HasAnimation(std::string_view name) const;
  // Length of the named animation in seconds; 0 when there is none.
  float Duration(std::string_view name) const;

  // ---- skins and pose ----
  bool SetSkin(std::string_view name);
  // Wears one skin made of all the named ones (named after the first); false if none exists.
  bool SetSkins(const std::vector<std::string>& names);
  void SetToSetupPose();
  // Poses the skeleton for the current animation time now (the frame's update does it too).
  void Refresh();

  // ---- look ----
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  // World position of a bone (hands, heads: where effects attach); the object's position
  // when there is no such bone.
  Vec2 BoneWorldPosition(std::string_view bone) const;
  // Skeleton space to world space: the object's placement, mirrored by flipX.
  BoneMatrix SkeletonToWorld() const;

  // ---- every entry's callbacks (kept across Initialize) ----
  Signal<TrackEntry&> onStart, onComplete, onEnd;
  Signal<TrackEntry&, const AnimationEvent&> onEvent;

  // Called by the animation service at the animator step.
  void Advance(float dt);
  // Draws every slot's attachment in slot order (in the world; a skeleton shown on a canvas
  // is drawn by its SkeletonGraphic instead).
  void Draw(Renderer& renderer) override;
  // Draws the skeleton through `toSpace` (skeleton space to the key's space) with the colour
  // multiplied by `tint`.
  void DrawSkeleton(Renderer& renderer, const BoneMatrix& toSpace, SortKey key, Color tint) const;
  // Set by a SkeletonGraphic on the same object: the canvas draws this skeleton.
  bool drawnByCanvas = false;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationTracks> state_;
  bool registered_ = false;
  // Posed with nothing playing since the last change: a still skeleton (a shop card, a
  // thumbnail) is not posed again every frame. Every call that changes the pose clears it.
  bool stillPosed_ = false;
  // Advanced since the skeleton was last posed. Posing is a pure function of the tracks and
  // the skeleton's skin, so doing it late gives the same pose as long as it is done before
  // anything reads the skeleton or changes the tracks or the skin: every such call comes
  // through PoseIfPending.
  mutable bool posePending_ = false;
  void PoseIfPending() const;
};

}  // namespace engine
