// SPDX-License-Identifier: MIT
#include "SheetCards.h"

#include "Language.h"
#include "NumberTexts.h"
#include "Words.h"

namespace vexlo::sheets {

using namespace reports;
using language::Fill;
using language::Tr;
using language::TrC;

namespace {

CardSide SideOf(const Explanation& e, const TFormatSettings& numbers)
{
    CardSide side;
    side.approved = e.Approved();
    side.heading = std::string(e.question.rx ? "RX " : "TX ") + MHzText(e.question.mhz, numbers) + " MHz";
    side.verdict = VerdictWords(e);
    if (e.question.rx)
        // TRANSLATORS: an RX side's local oscillator (LO) on a card; %1 in MHz.
        side.oscillator = Fill(TrC("card", "LO %1 MHz"), {MHzText(e.testedMHz, numbers)});
    if (side.approved) {
        side.divider = "N " + std::to_string(e.test.split.N) + ", A " + std::to_string(e.test.split.A);
        side.links = e.links;
        return side;
    }
    // TRANSLATORS: a refused side's reason on a card, %1, as a sentence.
    side.reason = Fill(TrC("card", "%1."), {Reason(e, numbers)});
    // TRANSLATORS: %1 is the nearest channels that would work, "147.35 MHz
    // below, 147.355 MHz above".
    side.nearest = Fill(Tr("Nearest that work: %1."), {NearestText(e, numbers)});
    if (!e.workingSpacings.empty()) {
        // TRANSLATORS: %1 is the spacings, "5 6.25 10".
        side.spacings =
            Fill(Tr("Spacings that work: %1 kHz."), {Joined(ItemTexts(SpacingTexts(e.workingSpacings), numbers), " ")});
    }
    return side;
}

} // namespace

std::string ReceiveOnlyText()
{
    // TRANSLATORS: a receive-only channel's card, where its TX side would be.
    return Tr("TX: none, receive only");
}

std::string LinksCaptionText()
{
    // TRANSLATORS: over the sixteen links of a card (a narrow place: at most
    // about 20 characters); a filled box is a link ON.
    return Tr("Filled = Link ON");
}

Card CardOf(const Settings& settings, const lists::Channel& channel, const TFormatSettings& numbers)
{
    const SheetSides sides = SidesOf(settings, channel);
    Card card{
        // TRANSLATORS: a channel's name where its list gives none.
        .name = channel.name.empty() ? Tr("(no name)") : channel.name,
        .line = channel.line,
        .rx = SideOf(sides.rx, numbers),
        .tx = std::nullopt,
    };
    if (sides.tx)
        card.tx = SideOf(*sides.tx, numbers);
    return card;
}

} // namespace vexlo::sheets
