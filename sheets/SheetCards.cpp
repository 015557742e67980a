// SPDX-License-Identifier: MIT
#include "SheetCards.h"

#include "NumberTexts.h"
#include "Words.h"

namespace vexlo::sheets {

using namespace reports;

namespace {

// Turns the answers for a channel's sides into finished strings, so that a layout has only to
// place them. CardOf gets the answers from SidesOf and passes each through SideOf, which fills
// either the divider and links or the reason and nearest texts, never both.
CardSide SideOf(const Explanation& e)
{
    const TFormatSettings& numbers = FullStopFormat();
    CardSide side;
    side.approved = e.Approved();
    side.heading = std::string(e.question.rx ? "RX " : "TX ") + MHzText(e.question.mhz, numbers) + " MHz";
    side.verdict = Verdict(e);
    if (e.question.rx)
        side.oscillator = "LO " + MHzText(e.testedMHz, numbers) + " MHz";
    if (side.approved) {
        side.divider = "N " + std::to_string(e.test.split.N) + ", A " + std::to_string(e.test.split.A);
        side.links = e.links;
        return side;
    }
    side.reason = Reason(e, numbers) + ".";
    side.nearest = "Nearest that work: " + NearestText(e, numbers) + ".";
    // Left empty when no spacing works, which the layouts take as no line to print.
    if (!e.workingSpacings.empty()) {
        side.spacings = "Spacings that work: " + Joined(SpacingTexts(e.workingSpacings), " ") + " kHz.";
    }
    return side;
}

} // namespace

Card CardOf(const Settings& settings, const lists::Channel& channel)
{
    const SheetSides sides = SidesOf(settings, channel);
    Card card{
        .name = channel.name.empty() ? "(no name)" : channel.name,
        .line = channel.line,
        .rx = SideOf(sides.rx),
        .tx = std::nullopt,
    };
    // With no TX side the card keeps nullopt, and the layouts print kReceiveOnly instead.
    if (sides.tx)
        card.tx = SideOf(*sides.tx);
    return card;
}

} // namespace vexlo::sheets
