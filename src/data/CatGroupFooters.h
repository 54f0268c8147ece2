#pragma once

#include "data/Tables.h"

namespace bw::tables {

// The seven footer lines of a catalogue group, in order.
inline constexpr xbase::FieldRef kCatGroupFooters[] = {CatGroups::footer1, CatGroups::footer2, CatGroups::footer3,
                                                       CatGroups::footer4, CatGroups::footer5, CatGroups::footer6,
                                                       CatGroups::footer7};

} // namespace bw::tables
