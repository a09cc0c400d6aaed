#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimationService.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::OnEnable() {
  if (!registered_) {
    AnimationService::Of(world()).Add(*this);
    registered_ = true;
  }
}

void SkeletonAnimation::OnDisable() {
  if (registered_) {
    if (auto* s = world().Get<AnimationService>()) s->Remove(*this);
    registered_ = false;
  }
}

bool SkeletonAnimation::Initialize(bool overwrite) {
  if (skeleton_ && !overwrite) return true;
  skeleton_.reset();
  state_.reset();
  if (skeletonDataAsset.empty()) return false;
  auto data = AnimationService::Of(world()).LoadSkeleton(skeletonDataAsset);
  if (!data) {
    Debug::LogError("SkeletonAnimation on \"" + gameObject().name() +
                    "\" cannot load its skeleton: " + data.error().Describe());
    return false;
  }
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
  skeleton_->SetToSetupPose();
  if (!animationName.empty()) {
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
  state_->defaultMix = defaultMix;
  return state_->SetAnimation(track, name, loopIt);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name,
                                                            bool loopIt, float delay) {
  if (!state_) return nullptr;
  state_->defaultMix = defaultMix;
  return state_->AddAnimation(track, name, loopIt, delay);
}

void SkeletonAnimation::ClearTrack(int track) {
  if (state_) state_->ClearTrack(track);
}
void SkeletonAnimation::ClearTracks() {
  if (state_) state_->ClearTracks();
}
TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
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
  if (!skeleton_ || !skeleton_->SetSkin(name)) return false;
  Refresh();
  return true;
}

bool SkeletonAnimation::SetSkins(const std::vector<std::string>& names) {
  if (!skeleton_) return false;
  std::vector<std::string> missing;
  Skin combined = skeleton_->CombineSkins(names, {}, &missing);
  if (missing.size() == names.size()) return false;
  skeleton_->SetSkin(std::move(combined));
  Refresh();
  return true;
}

void SkeletonAnimation::SetToSetupPose() {
  if (!skeleton_) return;
  skeleton_->SetToSetupPose();
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Refresh() {
  if (!skeleton_) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float dt) {
  if (!state_) return;
  state_->timeScale = timeScale;
  state_->Update(dt);
  // Callbacks may have reloaded or emptied the skeleton.
  if (state_) Refresh();
}

BoneMatrix SkeletonAnimation::SkeletonToWorld() const {
  const Transform& t = transform();
  Vec2 scale = t.lossyScale();
  if (flipX) scale.x = -scale.x;
  return BoneMatrix::TRS(t.position(), t.rotation(), scale);
}

Vec2 SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
  if (!skeleton_) return transform().position();
  int i = skeleton_->data().FindBone(bone);
  if (i < 0) return transform().position();
  const BoneMatrix& m = skeleton_->bones()[i].world;
  return SkeletonToWorld().Apply({m.tx, m.ty});
}

}  // namespace engine
