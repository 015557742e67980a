// SPDX-License-Identifier: MIT
#include "TextReport.h"

#include "Words.h"

namespace vexlo::reports {

namespace {

// One "label   value" line of the text report.
void Line(std::string& out, const std::string& label, const std::string& value)
{
    constexpr std::size_t kLabelWidth = 20;
    out += "  " + label + std::string(label.size() < kLabelWidth ? kLabelWidth - label.size() : 1, ' ') + value + "\n";
}

std::string SpacingLine(int spacingIndex, const std::optional<std::int32_t>& intSpacing)
{
    std::string text = std::string(kSpacingItems[spacingIndex].text) + " kHz";
    if (intSpacing)
        text += " (" + std::to_string(*intSpacing) + " Hz)";
    return text;
}

// "29470 = 64 × 460 + 30"
std::string RatioFigures(const DividerSetting& split)
{
    return std::to_string(DivideRatio(split)) + " = 64 \u00d7 " + std::to_string(split.N) + " + " +
           std::to_string(split.A);
}

} // namespace

std::string TextOf(const Explanation& e, const TFormatSettings& numbers)
{
    const LinkQuestion& q = e.question;
    const auto mhz = [&](double value) { return MHzText(value, numbers) + " MHz"; };
    std::string out = std::string(Verdict(e)) + "\n";
    Line(out, q.rx ? "RX frequency" : "TX frequency", mhz(q.mhz));
    if (q.rx)
        Line(out, "local oscillator",
             mhz(e.testedMHz) + " (IF " + mhz(q.ifMHz) + ", " + SideName(q.oscillatorIndex) + ")");
    if (e.test.intFreq)
        Line(out, "tested", std::to_string(*e.test.intFreq) + " Hz");
    Line(out, "spacing", SpacingLine(q.spacingIndex, e.test.intSpacing));
    if (e.Approved()) {
        Line(out, "ratio", RatioFigures(e.test.split));
        Line(out, "N, A", std::to_string(e.test.split.N) + ", " + std::to_string(e.test.split.A));
        Line(out, "links ON", Joined(LinksOn(e.links), " ", "none"));
        Line(out, "board", LinkPicture(e.links));
    } else {
        Line(out, "reason", Reason(e, numbers));
        Line(out, "nearest", NearestText(e, numbers));
    }
    const std::string spacings = Joined(SpacingTexts(e.workingSpacings), ", ");
    Line(out, "spacings that work", spacings.empty() ? "none of the seven" : spacings + " kHz");
    if (e.otherSideWorks) {
        const int other = OtherOscillatorSide(q.oscillatorIndex);
        Line(out, std::string("oscillator ") + SideName(other),
             *e.otherSideWorks ? "would be approved" : "would not be available either");
    }
    if (e.spacingSupported) {
        Line(out, "advisory", AdvisoryText(*e.spacingSupported));
        if (!*e.spacingSupported) {
            const std::string spacing = std::string(kSpacingItems[q.spacingIndex].text) + " kHz";
            const std::string crystals = Joined(CrystalTexts(e.supportingCrystals), " and ");
            Line(out, "crystals", crystals.empty() ? "no crystal supports " + spacing : crystals + " supports " + spacing);
        }
    }
    return out;
}

std::string TextOf(const Decoded& d, const Settings& s, const TFormatSettings& numbers)
{
    const DecodedLinks& l = d.links;
    const auto mhz = [&](double value) { return MHzText(value, numbers) + " MHz"; };
    std::string out = l.divides ? "Links divide by " + std::to_string(l.ratio) + "\n"
                                : "These links cannot divide\n";
    Line(out, "links ON", Joined(LinksOn(d.store), " ", "none"));
    Line(out, "board", LinkPicture(d.store));
    Line(out, "N, A", std::to_string(l.split.N) + ", " + std::to_string(l.split.A));
    if (!l.divides) {
        Line(out, "reason", l.reason);
        return out;
    }
    Line(out, "ratio", RatioFigures(l.split));
    Line(out, "spacing", SpacingLine(IndexOf(s.spacing), TestFrequency(0, SpacingKHz(s.spacing)).intSpacing));
    const std::string hertz = " (" + std::to_string(l.hertz) + " Hz)";
    if (s.rx) {
        Line(out, "local oscillator", mhz(l.mhz) + hertz);
        Line(out, "RX frequency", mhz(l.receiveMHz) + " (IF " + mhz(s.ifMHz) + ", " + SideName(s.side) + ")");
    } else {
        Line(out, "TX frequency", mhz(l.mhz) + hertz);
    }
    return out;
}

} // namespace vexlo::reports
