// SPDX-License-Identifier: MIT
//
// The notes beside an answer on show: what it was worked out for, whether
// the entries or the ticks still match it, and the links to change on a
// board read back to make it show the answer. The form keeps a verdict and
// its ticks after its entries change; these notes are how the panes beside
// it say so, in the same words in every front.
#pragma once

#include "BoardChanges.h"
#include "Explanation.h"
#include "NumberTexts.h"

#include <string>

namespace vexlo::reports {

// The form's entries as they stand, the texts as typed.
struct Entries {
    std::string tx;
    std::string rx;
    std::string ifText;
    OscillatorSide side = OscillatorSide::Above;
    Spacing spacing = Spacing::kHz5;
};

// What an answer was worked out from: its side, and the entries then.
struct Answered {
    Side side = Side::Tx;
    Entries entries;
};

// True where an entry the answer depends on now reads otherwise: for TX the
// TX text and the spacing; for RX the RX text, the IF text, the oscillator
// side and the spacing. A text is the same where it reads as the same number
// in `numbers`, or is the same text. The crystal changes the advisory alone.
bool EntriesChanged(const Answered& answer, const Entries& now, const TFormatSettings& numbers);

// "Worked out for RX 147.95 MHz, IF 21.4 MHz, oscillator above, 5 kHz spacing."
// or "Worked out for TX 147.35 MHz, 5 kHz spacing.", in `numbers`.
std::string WorkedOutFor(const Answered& answer, const TFormatSettings& numbers);

// "The entries have changed since this answer: press Calculate RX to work
// it out again."
std::string EntriesChangedNote(Side side);

// Empty where the ticks show the answer's links; otherwise, for example,
// "The ticks no longer show this answer: A3 and N7 ticked, N2 unticked by
// hand."
std::string TicksChangedNote(const LinkStore& answer, const LinkStore& ticks);

// What the panes offer beside that note: the ticks as they are taken as the
// board read back.
// kReadTicksAsBoard is its English, ReadTicksAsBoardText() the same in the
// user's language, for a front's button.
inline constexpr const char* kReadTicksAsBoard = "Read these ticks as a board";
std::string ReadTicksAsBoardText();

// "From the board as read: make A3 and N7 ON; make N2 OFF (3 changes)." or
// "The board as read already shows these links."
std::string FromBoardText(const BoardChanges& changes);

// Empty where the board was read for the answer's side; otherwise
// "The board was read for TX; this answer is for RX."
std::string BoardSideNote(Side board, Side answer);

// "TX" or "RX".
const char* SideLabel(Side side);

} // namespace vexlo::reports
