// SPDX-License-Identifier: MIT
#include "SpacingAdvisory.h"

#include <algorithm>

namespace vexlo {

bool SpacingSupported(int crystalIndex, int spacingIndex)
{
    // Plain any_of: the browser build's standard library has no ranges yet.
    return std::any_of(kSupportedPairs.begin(), kSupportedPairs.end(), [&](const CrystalSpacingPair& pair) {
        return pair.crystal == crystalIndex && pair.spacing == spacingIndex;
    });
}

} // namespace vexlo
