// SPDX-License-Identifier: MIT
#include "SheetCards.h"

#include "NumberTexts.h"

namespace vexlo::cli {

namespace {

// Turns a channel's two directions into the ready-made texts of a card. CardOf gets both results
// from SidesOf and passes each to SideOf, which gives an approved side its divider and links, and
// a refused one its reason and alternatives instead. FullStopNumbers works apart from these: while
// an object of it exists, the global decimal separator is a full stop.
CardSide SideOf(const Explanation& e)
{
    CardSide side;
    side.approved = e.Approved();
    side.heading = std::string(e.question.rx ? "RX " : "TX ") + MHzText(e.question.mhz) + " MHz";
    side.verdict = Verdict(e);
    if (e.question.rx)
        side.oscillator = "LO " + MHzText(e.testedMHz) + " MHz";
    if (side.approved) {
        side.divider = "N " + std::to_string(e.test.split.N) + ", A " + std::to_string(e.test.split.A);
        side.links = e.links;
        return side;
    }
    side.reason = Reason(e) + ".";
    side.nearest = "Nearest that work: " + NearestText(e) + ".";
    if (!e.workingSpacings.empty()) {
        side.spacings = "Spacings that work:";
        for (int item : e.workingSpacings)
            side.spacings += std::string(" ") + kSpacingItems[item].text;
        side.spacings += " kHz.";
    }
    return side;
}

} // namespace

Card CardOf(const Settings& settings, const Channel& channel)
{
    const SheetSides sides = SidesOf(settings, channel);
    Card card{channel.name.empty() ? "(no name)" : channel.name, channel.line, SideOf(sides.rx), std::nullopt};
    if (sides.tx)
        card.tx = SideOf(*sides.tx);
    return card;
}

// The initialiser saves the old separator before the body overwrites it, and the destructor puts
// it back.
FullStopNumbers::FullStopNumbers() : separator_(FormatSettings.DecimalSeparator)
{
    FormatSettings.DecimalSeparator = ".";
}

FullStopNumbers::~FullStopNumbers()
{
    FormatSettings.DecimalSeparator = separator_;
}

} // namespace vexlo::cli
