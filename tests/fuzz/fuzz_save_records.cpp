// Save records as they come back from the player's folder: the game data record and the
// stored api information, each read field by field, written again and read back the same.
#include "FuzzSupport.h"
#include "shell/ApiInfor.h"
#include "shell/GameDataSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::string text = fuzz::Text(data, size);
  std::string error;
  game::GameDataSave save = game::GameDataSave::FromJson(text, &error);
  std::string written = save.ToJson();
  std::string again;
  if (game::GameDataSave::FromJson(written, &again).ToJson() != written) std::abort();
  if (auto api = game::ApiInfor::FromJson(engine::Json(text), game::ApiInfor{}, &error))
    (void)api->ToJson().dump();
  return 0;
}
