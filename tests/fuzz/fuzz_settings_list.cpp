// The settings list codec: a stored list text read back as numbers and as texts, and what is
// read written again and read back the same.
#include "FuzzSupport.h"
#include "engine/platform/SettingsArrays.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  static std::unique_ptr<engine::SqliteDatabase> db = [] {
    std::string error;
    return engine::SqliteDatabase::Open("", &error);
  }();
  static engine::SettingsStore store(*db);
  store.SetString("list", fuzz::Text(data, size));
  auto ints = engine::SettingsArrays::GetIntArray(store, "list");
  auto texts = engine::SettingsArrays::GetStringArray(store, "list");
  engine::SettingsArrays::SetIntArray(store, "ints", ints);
  if (engine::SettingsArrays::GetIntArray(store, "ints") != ints) std::abort();
  engine::SettingsArrays::SetStringArray(store, "texts", texts);
  if (engine::SettingsArrays::GetStringArray(store, "texts") != texts) std::abort();
  return 0;
}
