// SPDX-License-Identifier: MIT
#include "Why.h"

namespace vexlo::cli {

namespace {

// Puts an explanation and a board's links into words. WhyOf builds the verdict line, the nearest
// channels and a list of facts, with Joined making the lists inside them. ReadBoard takes another
// path: it runs one link store through Decode twice, for TX and for RX, and returns the text of
// both.
std::string Joined(const std::vector<const char*>& items)
{
    std::string text;
    for (const char* item : items)
        text += (text.empty() ? "" : ", ") + std::string(item);
    return text;
}

} // namespace

Why WhyOf(const Explanation& e)
{
    Why why;
    why.rx = e.question.rx;
    why.reason = std::string(Verdict(e)) + ": " + ExplanationText(e);
    for (const auto& [where, suggestion] : {std::pair{"below", &e.nearestBelow}, std::pair{"above", &e.nearestAbove}}) {
        if (!*suggestion)
            continue;
        NearestChannel channel{MHzText((*suggestion)->mhz), {}};
        channel.label = std::string("Nearest ") + where + ": " + channel.mhz + " MHz";
        if (why.rx)
            channel.label += " (oscillator " + MHzText((*suggestion)->oscillatorMHz) + " MHz)";
        why.nearest.push_back(std::move(channel));
    }
    const std::string spacings = Joined(SpacingTexts(e.workingSpacings));
    // An empty list reads "none", with no unit after it.
    why.facts.push_back("Spacings that work: " + (spacings.empty() ? std::string("none") : spacings + " kHz"));
    // The optional tells whether there is an answer for the other side at all, its value whether
    // that side works.
    if (e.otherSideWorks) {
        // "either" only where this side is refused too.
        const char* fails = e.Approved() ? "does not work" : "does not work either";
        // 1 - index swaps the sides, which holds only for the indices 0 and 1.
        why.facts.push_back(std::string("Oscillator ") + SideName(1 - e.question.oscillatorIndex) +
                            " the RX frequency: " + (*e.otherSideWorks ? "works" : fails));
    }
    const std::string crystals = Joined(CrystalTexts(e.supportingCrystals));
    why.facts.push_back(std::string("Crystals for ") + kSpacingItems[e.question.spacingIndex].text +
                        " kHz: " + (crystals.empty() ? std::string("none") : crystals));
    return why;
}

Decoded Decode(const LinkStore& store, const Settings& settings)
{
    Decoded d;
    d.store = store;
    d.links = DecodeLinks(store, settings.spacingIndex, settings.rx, settings.ifMHz, settings.oscillatorIndex);
    return d;
}

BoardReading ReadBoard(const LinkStore& store, const Settings& settings)
{
    // Working on copies leaves the caller's rx choice unused and unchanged. Each copy goes to both
    // Decode and TextOf, which must agree on the direction.
    Settings tx = settings;
    tx.rx = false;
    Settings rx = settings;
    rx.rx = true;
    return {TextOf(Decode(store, tx), tx), TextOf(Decode(store, rx), rx)};
}

} // namespace vexlo::cli
