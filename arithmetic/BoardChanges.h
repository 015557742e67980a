// SPDX-License-Identifier: MIT
//
// A board on the bench already has links set, for its last owner's channel:
// what a technician wants is the links to change, not a fresh pattern to
// compare by eye, link by link.
#pragma once

#include "LinkArithmetic.h"

#include <cstddef>
#include <vector>

namespace vexlo {

// Which of the radio's two boards an answer, or a board read back, is for.
enum class Side { Tx, Rx };

// The links to change on a board as read to make it show the target's
// links; each list in board order A5..A0 N9..N0.
struct BoardChanges {
    std::vector<const char*> toOn;
    std::vector<const char*> toOff;
    std::size_t Count() const { return toOn.size() + toOff.size(); }
};

BoardChanges ChangesFrom(const LinkStore& board, const LinkStore& target);

} // namespace vexlo
