// Skeleton data (bones, slots, skins, animations) as the loader reads it from data/skeletons/.
#include "FuzzSupport.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  auto json = engine::ParseJson(fuzz::Text(data, size), "fuzz.json");
  if (!json) return 0;
  auto skeleton = engine::SkeletonData::Parse(json.value(), "fuzz.json");
  if (skeleton) {
    (void)skeleton.value()->AnimationNames();
    (void)skeleton.value()->SkinNames();
  }
  return 0;
}
