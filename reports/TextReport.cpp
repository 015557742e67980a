// SPDX-License-Identifier: MIT
#include "TextReport.h"

#include "Language.h"
#include "Words.h"

namespace vexlo::reports {

using language::Fill;
using language::Tr;
using language::TrC;
using language::TrN;

namespace {

// The item's stored text takes the user's decimal separator, so 6.25 reads 6,25 with a decimal
// comma. The whole hertz follow only where the spacing has such a figure.
std::string SpacingLine(int spacingIndex, const std::optional<std::int32_t>& intSpacing, const TFormatSettings& numbers)
{
    std::string text = ItemText(kSpacingItems[spacingIndex].text, numbers) + " kHz";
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

// "147.95 MHz (IF 21.4 MHz, above)"
std::string WithIf(const std::string& mhz, const std::string& ifMHz, int oscillatorIndex)
{
    // TRANSLATORS: a report's value: %1 a frequency, %2 the receiver's IF
    // (both with MHz), %3 the oscillator side ("above" or "below").
    return Fill(TrC("report value", "%1 (IF %2, %3)"), {mhz, ifMHz, SideWords(oscillatorIndex)});
}

std::string LinksOnText(const LinkStore& store)
{
    // TRANSLATORS: a report's value where no link is ON.
    return Joined(LinksOn(store), " ", TrC("links ON", "none"));
}

// Appends what else could be chosen, after the verdict's own rows and for approved and refused
// questions alike. An optional answer that is absent leaves its row out.
void AlternativeRows(std::vector<ReportRow>& rows, const Explanation& e, const TFormatSettings& numbers)
{
    const LinkQuestion& q = e.question;
    const std::string spacings = Joined(SpacingWords(e.workingSpacings, numbers), FigureListSeparator());
    rows.push_back({TrC("report label", "spacings that work"),
                    spacings.empty() ? Tr("none of the seven") : spacings + " kHz"});
    if (e.otherSideWorks) {
        // The label names the side that was not asked for: a question put with the oscillator
        // below gets the row for above.
        const bool above = OtherOscillatorSide(q.oscillatorIndex) == kOscillatorAbove;
        rows.push_back({above ? TrC("report label", "oscillator above") : TrC("report label", "oscillator below"),
                        *e.otherSideWorks ? Tr("would be approved") : Tr("would not be available either")});
    }
    // Without a value there is no advisory to give, and the crystals row, which explains a
    // negative one, goes with it.
    if (!e.spacingSupported)
        return;
    rows.push_back({TrC("report label", "advisory"), AdvisoryWords(*e.spacingSupported)});
    // Other crystals are listed only when the chosen one does not support the spacing.
    if (*e.spacingSupported)
        return;
    const std::string spacing = ItemText(kSpacingItems[q.spacingIndex].text, numbers);
    const std::vector<std::string> crystals = CrystalWords(e.supportingCrystals, numbers);
    // The number of crystals picks the plural form. Both English forms are alike, but a
    // translation may word them differently.
    const std::string supports =
        crystals.empty()
            // TRANSLATORS: %1 the spacing in kHz.
            ? Fill(Tr("no crystal supports %1 kHz"), {spacing})
            // TRANSLATORS: %1 the crystals (one or a list), %2 the spacing in kHz.
            : Fill(TrN("%1 supports %2 kHz", "%1 supports %2 kHz", crystals.size()), {ListInWords(crystals), spacing});
    rows.push_back({TrC("report label", "crystals"), supports});
}

} // namespace

// Builds the rows in the order they are printed: the question's figures, then either the division
// and its links or the reason for refusal, then the alternatives.
ReportLines LinesOf(const Explanation& e, const TFormatSettings& numbers)
{
    const LinkQuestion& q = e.question;
    const auto mhz = [&](double value) { return MHzText(value, numbers) + " MHz"; };
    ReportLines lines{.headline = VerdictWords(e), .rows = {}};
    std::vector<ReportRow>& rows = lines.rows;
    // TRANSLATORS: the labels of a report's lines, in a column 19 characters
    // wide; ON stays as the board says it.
    rows.push_back({q.rx ? TrC("report label", "RX frequency") : TrC("report label", "TX frequency"), mhz(q.mhz)});
    // For RX the frequency put to the test is the oscillator's, so it gets its own row beside the
    // RX frequency. With 147.95 MHz, an IF of 21.4 and the oscillator above, that is 169.35 MHz.
    if (q.rx)
        rows.push_back({TrC("report label", "local oscillator"), WithIf(mhz(e.testedMHz), mhz(q.ifMHz), q.oscillatorIndex)});
    if (e.test.intFreq)
        rows.push_back({TrC("report label", "tested"), std::to_string(*e.test.intFreq) + " Hz"});
    rows.push_back({TrC("report label", "spacing"), SpacingLine(q.spacingIndex, e.test.intSpacing, numbers)});
    if (e.Approved()) {
        rows.push_back({TrC("report label", "ratio"), RatioFigures(e.test.split)});
        rows.push_back({"N, A", std::to_string(e.test.split.N) + ", " + std::to_string(e.test.split.A)});
        rows.push_back({TrC("report label", "links ON"), LinksOnText(e.links)});
        // The flag marks the picture, so that a pane can find this row whatever language its label
        // is in.
        rows.push_back({TrC("report label", "board"), LinkPicture(e.links), true});
    } else {
        rows.push_back({TrC("report label", "reason"), Reason(e, numbers)});
        rows.push_back({TrC("report label", "nearest"), NearestText(e, numbers)});
    }
    AlternativeRows(rows, e, numbers);
    return lines;
}

// Pass the settings the board was decoded with: the figures come from d, while the labels,
// spacing, IF and side come from s. Rows that do not depend on s.rx must stay ahead of those that
// do, because ReadBoardShared takes the equal rows at the start of the TX and RX reports as their
// common part.
ReportLines LinesOf(const Decoded& d, const Settings& s, const TFormatSettings& numbers)
{
    const DecodedLinks& l = d.links;
    const auto mhz = [&](double value) { return MHzText(value, numbers) + " MHz"; };
    // TRANSLATORS: a board read back: %1 the divide ratio its links set.
    ReportLines lines{.headline = l.divides ? Fill(Tr("Links divide by %1"), {std::to_string(l.ratio)})
                                            : Tr("These links cannot divide"),
                      .rows = {}};
    std::vector<ReportRow>& rows = lines.rows;
    rows.push_back({TrC("report label", "links ON"), LinksOnText(d.store)});
    rows.push_back({TrC("report label", "board"), LinkPicture(d.store), true});
    rows.push_back({"N, A", std::to_string(l.split.N) + ", " + std::to_string(l.split.A)});
    // N and A are still shown for links that cannot divide, but the report ends with the reason,
    // as there is no ratio or frequency to give.
    if (!l.divides) {
        rows.push_back({TrC("report label", "reason"), l.reason});
        return lines;
    }
    rows.push_back({TrC("report label", "ratio"), RatioFigures(l.split)});
    // Called only for the spacing in whole hertz; the frequency of 0 is a filler whose result is
    // not used.
    const std::optional<std::int32_t> intSpacing = TestFrequency(0, SpacingKHz(s.spacing)).intSpacing;
    rows.push_back({TrC("report label", "spacing"), SpacingLine(IndexOf(s.spacing), intSpacing, numbers)});
    const std::string hertz = " (" + std::to_string(l.hertz) + " Hz)";
    // The links set l.mhz and l.hertz, which for RX are the oscillator's. The hertz figure
    // therefore stands on the oscillator's row, and the RX frequency follows with the IF and side
    // that relate the two.
    if (s.rx) {
        rows.push_back({TrC("report label", "local oscillator"), mhz(l.mhz) + hertz});
        rows.push_back({TrC("report label", "RX frequency"), WithIf(mhz(l.receiveMHz), mhz(s.ifMHz), IndexOf(s.side))});
    } else {
        rows.push_back({TrC("report label", "TX frequency"), mhz(l.mhz) + hertz});
    }
    return lines;
}

std::string TextOf(const ReportLines& lines)
{
    constexpr std::size_t kLabelWidth = 20;
    std::string out = lines.headline + "\n";
    for (const ReportRow& row : lines.rows) {
        // The width is counted in characters, not bytes, so that accented labels still line up. A
        // label of 7 gets 13 blanks; one of 20 or more gets a single blank, and the test also
        // keeps the unsigned subtraction from wrapping round.
        const std::size_t width = TextWidth(row.label);
        out += "  " + row.label + std::string(width < kLabelWidth ? kLabelWidth - width : 1, ' ') + row.value + "\n";
    }
    return out;
}

std::string TextOf(const Explanation& e, const TFormatSettings& numbers)
{
    return TextOf(LinesOf(e, numbers));
}

std::string TextOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers)
{
    return TextOf(LinesOf(d, settings, numbers));
}

} // namespace vexlo::reports
