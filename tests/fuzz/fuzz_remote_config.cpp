// The remote configuration's apply step: a fuzzed answer over the shipped defaults, then every
// way the game reads values back.
#include "FuzzSupport.h"
#include "engine/core/JsonReader.h"
#include "engine/platform/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  static const engine::Json defaults = [] {
    auto read =
        engine::ReadJsonFile(std::string(TT_SOURCE_DIR) + "/data/config/remote_defaults.json",
                             "remote_defaults.json", 1 << 20);
    return read ? read.value() : engine::Json::object();
  }();
  engine::RemoteConfigService config(nullptr);
  config.AddDefaults(defaults);
  if (!config.ApplyAnswer(fuzz::Text(data, size), "fuzz")) return 0;
  engine::Json all = config.Values();
  for (auto it = all.begin(); it != all.end(); ++it) {
    const std::string& key = it.key();
    (void)config.GetBool(key);
    (void)config.GetInt(key);
    (void)config.GetFloat(key);
    (void)config.GetString(key);
    (void)config.GetJson(key);
  }
  (void)all.dump();
  return 0;
}
