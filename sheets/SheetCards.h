// SPDX-License-Identifier: MIT
//
// One card of a link sheet: what it says of a channel's RX side and, where
// it transmits, its TX side. Decided once here, and laid out by each format
// that prints cards: the HTML sheet and the desktop's printed pages.
#pragma once

#include "LinkSheet.h"

#include <optional>
#include <string>

namespace vexlo::sheets {

struct CardSide {
    bool approved = false;
    std::string heading;    // "RX 145.6 MHz"
    std::string verdict;    // "RX approved"
    std::string oscillator; // "LO 167 MHz", RX sides only
    std::string divider;    // "N 521, A 56", approved sides only
    LinkStore links{};      // approved sides only; an entry of 0 is ON
    std::string reason;     // refused sides: "... ."
    std::string nearest;    // refused sides: "Nearest that work: ... ."
    std::string spacings;   // refused sides: "Spacings that work: 5 6.25 kHz.", or empty
};

struct Card {
    std::string name; // as the list has it; "(no name)" for none
    std::int64_t line = 0;
    CardSide rx;
    std::optional<CardSide> tx; // none for a receive-only channel
};

// The words of a card for a receive-only channel's missing side.
inline constexpr const char* kReceiveOnly = "TX: none, receive only";
// The caption over the sixteen links of an approved side.
inline constexpr const char* kLinksCaption = "Filled = Link ON";
// The same two in the language this thread speaks.
std::string ReceiveOnlyText();
std::string LinksCaptionText();

// A channel's card, in the language this thread speaks, its numbers in the
// format given: a full stop unless a front passes the user's.
Card CardOf(const Settings& settings, const lists::Channel& channel, const TFormatSettings& numbers = FullStopFormat());

} // namespace vexlo::sheets
