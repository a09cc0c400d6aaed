// Sound and music recipes (data/audio/*.json), as the audio library reads them.
#include "FuzzSupport.h"
#include "engine/audio/SoundRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  (void)engine::ParseRecipes("audio/fuzz.json", fuzz::Text(data, size));
  return 0;
}
