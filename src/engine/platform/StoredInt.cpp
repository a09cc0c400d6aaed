/*
 * Keeps integers in memory and in step with a settings store: rows join their list when
 * constructed, LoadAll fills them, and Set writes one through.
 */
#include "engine/platform/StoredInt.h"

#include "engine/platform/SettingsStore.h"

namespace engine {

void StoredInts::LoadAll() {
  if (!store_) return;
  for (StoredInt* row : rows_) row->value_ = store_->GetInt(row->key_, row->startValue_);
}

StoredInt::StoredInt(StoredInts& list, const char* key, int startValue,
                     std::function<void(int)> beforeSet)
    : list_(list), key_(key), startValue_(startValue), beforeSet_(std::move(beforeSet)) {
  list_.rows_.push_back(this);
}

void StoredInt::Set(int v) {
  // The hook runs while the row still reads its old value. LoadAll does not call it.
  if (beforeSet_) beforeSet_(v);
  value_ = v;
  if (list_.store_) list_.store_->SetInt(key_, v);
}

}  // namespace engine
