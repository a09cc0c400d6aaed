/*
 * Ties a skeleton and its animation tracks to one game object. Initialize loads the data through
 * the animation service, builds both objects and poses them once; after that Advance moves the
 * tracks' time and only marks the pose as pending. PoseIfPending turns that mark into bone values
 * and world matrices, and it has to run before the tracks or the skin change, or the pose would no
 * longer be the one of the last advance. Drawing goes from Draw to DrawSkeleton, which places each
 * slot's attachment by its bone's world matrix.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationService.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::OnDrawableEnable() {
  // The flag keeps the two calls balanced: a second enable does not add the component twice, and a
  // disable without an enable removes nothing.
  if (!registered_) {
    AnimationService::Of(world()).Add(*this);
    registered_ = true;
  }
}

void SkeletonAnimation::OnDrawableDisable() {
  if (registered_) {
    if (auto* s = world().Get<AnimationService>()) s->Remove(*this);
    registered_ = false;
  }
}

bool SkeletonAnimation::Initialize(bool overwrite) {
  // A skeleton loaded earlier, say by SetSkeletonData before Awake, is kept; only overwrite starts
  // again.
  if (skeleton_ && !overwrite) return true;
  stillPosed_ = false;
  posePending_ = false;
  // Both objects go before the load is tried, so a failed load leaves the component empty instead
  // of on its old skeleton.
  skeleton_.reset();
  state_.reset();
  if (skeletonDataAsset.empty()) return false;
  auto data = AnimationService::Of(world()).LoadSkeleton(skeletonDataAsset);
  if (!data) {
    Debug::LogError("SkeletonAnimation on \"" + gameObject().name() +
                    "\" cannot load its skeleton: " + data.error().Describe());
    return false;
  }
  // Skeleton and tracks share one SkeletonData and are made and dropped together, which lets
  // Refresh test skeleton_ alone before it uses state_.
  skeleton_ = std::make_unique<Skeleton>(data.value());
  state_ = std::make_unique<AnimationTracks>(data.value());
  state_->defaultMix = defaultMix;
  state_->timeScale = timeScale;
  // The component's signals outlive a reload; the state forwards to them.
  state_->Start.Connect([this](TrackEntry& e) { onStart(e); });
  state_->Complete.Connect([this](TrackEntry& e) { onComplete(e); });
  state_->End.Connect([this](TrackEntry& e) { onEnd(e); });
  state_->Event.Connect([this](TrackEntry& e, const AnimationEvent& ev) { onEvent(e, ev); });
  if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName))
    Debug::LogWarning("Skeleton \"" + skeleton_->data().name + "\" has no skin \"" +
                      initialSkinName + "\"");
  // Comes after the skin, because a slot's attachment is resolved through the skin worn at that
  // moment.
  skeleton_->SetToSetupPose();
  if (!animationName.empty()) {
    // The first animation has nothing to blend from, so the mix is cut to 0 and it shows in full
    // at once.
    if (auto e = state_->SetAnimation(0, animationName, loop)) e->mixDuration = 0;
  }
  Refresh();
  return true;
}

bool SkeletonAnimation::SetSkeletonData(std::string_view resourcePath, std::string_view skinName) {
  skeletonDataAsset = std::string(resourcePath);
  initialSkinName = std::string(skinName);
  return Initialize(true);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name,
                                                            bool loopIt) {
  if (!state_) return nullptr;
  PoseIfPending();
  // Copied on each call, so a change to the public field applies from the next animation on.
  state_->defaultMix = defaultMix;
  return state_->SetAnimation(track, name, loopIt);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name,
                                                            bool loopIt, float delay) {
  if (!state_) return nullptr;
  PoseIfPending();
  state_->defaultMix = defaultMix;
  return state_->AddAnimation(track, name, loopIt, delay);
}

void SkeletonAnimation::ClearTrack(int track) {
  PoseIfPending();
  if (state_) state_->ClearTrack(track);
}
void SkeletonAnimation::ClearTracks() {
  PoseIfPending();
  if (state_) state_->ClearTracks();
}
TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
  // The entry can be changed through the pointer (its time, its speed).
  PoseIfPending();
  return state_ ? state_->GetCurrent(track) : nullptr;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
  return skeleton_ && skeleton_->data().FindAnimation(name) != nullptr;
}

float SkeletonAnimation::Duration(std::string_view name) const {
  const Animation* a = skeleton_ ? skeleton_->data().FindAnimation(name) : nullptr;
  return a ? a->duration : 0.0f;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
  PoseIfPending();
  if (!skeleton_ || !skeleton_->SetSkin(name)) return false;
  Refresh();
  return true;
}

bool SkeletonAnimation::SetSkins(const std::vector<std::string>& names) {
  if (!skeleton_) return false;
  PoseIfPending();
  std::vector<std::string> missing;
  Skin combined = skeleton_->CombineSkins(names, {}, &missing);
  // One known name out of three is enough to go on. An empty list compares 0 with 0 and returns
  // false as well.
  if (missing.size() == names.size()) return false;
  skeleton_->SetSkin(std::move(combined));
  Refresh();
  return true;
}

void SkeletonAnimation::SetToSetupPose() {
  if (!skeleton_) return;
  stillPosed_ = false;
  // A pending pose is dropped, not applied, since the setup pose replaces it. Tracks still playing
  // write their values again after the next Advance.
  posePending_ = false;
  skeleton_->SetToSetupPose();
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Refresh() {
  if (!skeleton_) return;
  stillPosed_ = false;
  posePending_ = false;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::PoseIfPending() const {
  if (!posePending_) return;
  posePending_ = false;
  if (!skeleton_ || !state_) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float dt) {
  if (!state_) return;
  // When the tracks run empty, one more advance gets through so the pose is worked out a last
  // time; later ones stop here.
  if (stillPosed_ && state_->Empty()) return;
  state_->timeScale = timeScale;
  state_->Update(dt);
  // Callbacks may have reloaded or emptied the skeleton.
  if (!state_ || !skeleton_) return;
  posePending_ = true;
  stillPosed_ = state_->Empty();
}

BoneMatrix SkeletonAnimation::SkeletonToWorld() const {
  const Transform& t = transform();
  Vec2 scale = t.lossyScale();
  // Multiplies with the object's own mirroring: a scale.x of -1 together with flipX gives 1, the
  // unmirrored drawing.
  if (flipX) scale.x = -scale.x;
  return BoneMatrix::TRS(t.position(), t.rotation(), scale);
}

Vec2 SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
  if (!skeleton_) return transform().position();
  PoseIfPending();
  int i = skeleton_->data().FindBone(bone);
  if (i < 0) return transform().position();
  const BoneMatrix& m = skeleton_->bones()[i].world;
  // The bone's origin is the translation of its matrix. With an unrotated object at (10, 0), scale
  // 1 and flipX, a bone at (1, 2) lands at (9, 2).
  return SkeletonToWorld().Apply({m.tx, m.ty});
}

namespace {

Shape ToShape(const Attachment& a) {
  Shape s;
  s.fill = a.fill;
  s.outline = a.outline;
  s.outlineWidth = a.outlineWidth;
  s.gradient = a.gradient;
  s.hasGradient = a.hasGradient;
  switch (a.shape) {
    case AttachmentShape::Circle:
      s.kind = ShapeKind::Circle;
      s.radius = a.radius;
      s.size = {2 * a.radius, 2 * a.radius};
      break;
    case AttachmentShape::Ellipse:
      s.kind = ShapeKind::Ellipse;
      s.size = a.size;
      break;
    case AttachmentShape::Box:
      s.kind = ShapeKind::RoundRect;
      s.size = a.size;
      s.radius = a.corner;
      break;
    case AttachmentShape::Capsule:
      s.kind = ShapeKind::Capsule;
      s.size = a.size;
      break;
    case AttachmentShape::Polygon: {
      s.kind = ShapeKind::Polygon;
      s.points = a.points;
      // Needs at least one point; ReadAttachment demands three. Points from x = -1 to x = 3 give a
      // width of 2 * 3 = 6, not 4.
      Vec2 lo = a.points.front(), hi = lo;
      for (Vec2 p : a.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      // The raster covers the polygon's box around the origin.
      s.size = {2 * std::max(std::fabs(lo.x), std::fabs(hi.x)),
                2 * std::max(std::fabs(lo.y), std::fabs(hi.y))};
      break;
    }
    case AttachmentShape::Star:
      s.kind = ShapeKind::Star;
      s.size = {2 * a.radius, 2 * a.radius};
      s.count = a.count;
      s.innerRadius = a.innerRadius;
      break;
    case AttachmentShape::Sprite:
    case AttachmentShape::Text:
      break;
  }
  return s;
}

}  // namespace

void SkeletonAnimation::Draw(Renderer& renderer) {
  if (drawnByCanvas) return;
  DrawSkeleton(renderer, SkeletonToWorld(), Key(renderer), Color::White());
}

void SkeletonAnimation::DrawSkeleton(Renderer& renderer, const BoneMatrix& toSpace, SortKey key,
                                     Color multiply) const {
  Color look = color * multiply;
  // Tested before posing, so a character faded out completely leaves its pose pending and costs
  // nothing here.
  if (!skeleton_ || look.a <= 0.001f) return;
  PoseIfPending();
  const auto& bones = skeleton_->bones();
  for (const Slot& slot : skeleton_->slots()) {
    const Attachment* a = slot.attachment;
    if (!a) continue;
    Color tint = slot.color * look;
    if (tint.a <= 0.001f) continue;
    // Read from right to left: the attachment's own offset and rotation, then its bone, then the
    // target space. Another order would swing the offset around the wrong origin.
    BoneMatrix bm =
        toSpace * bones[slot.data->bone].world * BoneMatrix::TRS(a->offset, a->rotation, {1, 1});
    Affine2D m{bm.a, bm.b, bm.c, bm.d, bm.tx, bm.ty};
    switch (a->shape) {
      case AttachmentShape::Sprite:
        renderer.DrawSpriteSized(a->sprite, m, a->size, tint, key);
        break;
      case AttachmentShape::Text: {
        TextStyle style;
        style.pixelSize = a->fontSize;
        style.bold = a->bold;
        style.color = a->fill * tint;
        // The outline keeps its own colour and takes only the alpha, so it fades with the slot but
        // is not tinted.
        style.outlineColor = a->outline * Color(1, 1, 1, tint.a);
        style.outlineWidth = a->outlineWidth;
        renderer.DrawText(a->text, style, m, {0, 0}, key);
        break;
      }
      default:
        renderer.DrawShape(ToShape(*a), m, tint, key);
        break;
    }
  }
}

}  // namespace engine
