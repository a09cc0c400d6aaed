/*
 * Lists the kinds of pooled effect and gives each its text form.
 */
#pragma once
// The pooled effects the game asks for by kind.

#include "engine/core/Reflection.h"

namespace engine {

enum class PoolKind { None = 0, Boom = 1, ElectricBlast = 2, ElectricLoop = 3, Dirt = 4 };

// PoolingManager appends these strings to "Effects/" for its default template paths, so changing
// one changes the path it asks for.
inline const EnumNames<PoolKind>& NamesOf(PoolKind) {
  static const EnumNames<PoolKind> names{{"None", PoolKind::None},
                                         {"Boom", PoolKind::Boom},
                                         {"ElectricBlast", PoolKind::ElectricBlast},
                                         {"ElectricLoop", PoolKind::ElectricLoop},
                                         {"Dirt", PoolKind::Dirt}};
  return names;
}

}  // namespace engine
