// SPDX-License-Identifier: MIT
#include "SpacingAdvisory.h"

#include <algorithm>

namespace vexlo {

bool SpacingSupported(int crystalIndex, int spacingIndex)
{
    return std::ranges::any_of(kSupportedPairs, [&](const CrystalSpacingPair& pair) {
        return pair.crystal == crystalIndex && pair.spacing == spacingIndex;
    });
}

} // namespace vexlo
