// SPDX-License-Identifier: MIT
#include "Why.h"

#include "Words.h"

namespace vexlo::reports {

// Gathers the words shown beside a verdict and reads a board back as text. WhyOf builds the
// reason, the nearest channels and the facts from one Explanation; Decode pairs a link store with
// its decoded figures, and ReadBoard runs that twice, once for TX and once for RX, passing each
// result to TextOf.
Why WhyOf(const Explanation& e, const TFormatSettings& numbers)
{
    Why why;
    why.rx = e.question.rx;
    why.reason = std::string(Verdict(e)) + ": " + ExplanationText(e, numbers);
    // Each pair holds a pointer to the optional, so no suggestion is copied. An empty one is
    // skipped, which leaves zero to two entries, below before above.
    for (const auto& [where, suggestion] : {std::pair{"below", &e.nearestBelow}, std::pair{"above", &e.nearestAbove}}) {
        if (!*suggestion)
            continue;
        const std::string mhz = MHzText((*suggestion)->mhz, numbers);
        std::string label = std::string("Nearest ") + where + ": " + mhz + " MHz";
        if (why.rx)
            label += " (oscillator " + MHzText((*suggestion)->oscillatorMHz, numbers) + " MHz)";
        why.nearest.push_back({.mhz = mhz, .label = std::move(label)});
    }
    const std::string spacings = Joined(SpacingTexts(e.workingSpacings), ", ");
    why.facts.push_back("Spacings that work: " + (spacings.empty() ? std::string("none") : spacings + " kHz"));
    if (e.otherSideWorks) {
        // "either" only where this side is refused too.
        const char* fails = e.Approved() ? "does not work" : "does not work either";
        // Flipping with 1 - index relies on the side being 0 or 1.
        why.facts.push_back(std::string("Oscillator ") + SideName(1 - e.question.oscillatorIndex) +
                            " the RX frequency: " + (*e.otherSideWorks ? "works" : fails));
    }
    why.facts.push_back(std::string("Crystals for ") + kSpacingItems[e.question.spacingIndex].text +
                        " kHz: " + Joined(CrystalTexts(e.supportingCrystals), ", ", "none"));
    return why;
}

Decoded Decode(const LinkStore& store, const Settings& settings)
{
    Decoded d;
    d.store = store;
    d.links = DecodeLinks(store, settings.spacingIndex, settings.rx, settings.ifMHz, settings.oscillatorIndex);
    return d;
}

BoardReading ReadBoard(const LinkStore& store, const Settings& settings, const TFormatSettings& numbers)
{
    // Copies, so the caller's rx choice stays untouched. Decode and TextOf must receive the same
    // copy, or the figures and their labels would be for different directions.
    Settings tx = settings;
    tx.rx = false;
    Settings rx = settings;
    rx.rx = true;
    return {.tx = TextOf(Decode(store, tx), tx, numbers), .rx = TextOf(Decode(store, rx), rx, numbers)};
}

} // namespace vexlo::reports
