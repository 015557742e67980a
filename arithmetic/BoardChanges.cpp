// SPDX-License-Identifier: MIT
#include "BoardChanges.h"

namespace vexlo {

BoardChanges ChangesFrom(const LinkStore& board, const LinkStore& target)
{
    BoardChanges changes;
    for (const int entry : kBoardOrder) {
        const auto at = static_cast<std::size_t>(entry);
        // Past this check the two entries differ, so the target's state alone picks the list: a
        // link it has ON goes to toOn.
        if (board[at] == target[at])
            continue;
        (LinkIsOn(target, entry) ? changes.toOn : changes.toOff).push_back(LinkName(entry));
    }
    return changes;
}

} // namespace vexlo
