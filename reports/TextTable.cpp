// SPDX-License-Identifier: MIT
#include "TextTable.h"

#include "Language.h"
#include "Words.h"

namespace vexlo::reports {

using language::TrC;

namespace {

// The kind of refusal in two or three words, for a table on paper.
std::string FindingWord(Finding finding)
{
    // TRANSLATORS: the kind of refusal in a chart's column, two or three
    // words; N and A stay as they are.
    switch (finding) {
    case Finding::Approved:
        return "";
    case Finding::NotReachable:
    case Finding::BadSpacing:
        return TrC("chart", "out of reach");
    case Finding::OffGrid:
        return TrC("chart", "off the grid");
    case Finding::NTooLarge:
        return TrC("chart", "N above 1023");
    case Finding::AExceedsN:
        return TrC("chart", "A above N");
    }
    return "";
}

} // namespace

std::string Padded(std::string text, std::size_t width)
{
    const std::size_t shown = TextWidth(text);
    if (shown < width)
        text.append(width - shown, ' ');
    return text + ' ';
}

std::string ChartTextHeader(bool rx)
{
    // TRANSLATORS: the chart's column headings: the first two 12 characters
    // wide at most, the verdict's 16; LO is the local oscillator.
    std::string header = Padded(rx ? TrC("chart column", "RX MHz") : TrC("chart column", "TX MHz"), 13);
    if (rx)
        header += Padded(TrC("chart column", "LO MHz"), 13);
    header += Padded(TrC("chart column", "verdict"), 17) + Padded("N", 5) + Padded("A", 3) +
              TrC("chart column", "links (A5..A0 | N9..N0)");
    return header + "\n";
}

std::string ChartTextLine(const Explanation& e, const std::string& mhz, const TFormatSettings& numbers)
{
    std::string line = Padded(mhz, 13);
    if (e.question.rx)
        line += Padded(MHzText(e.testedMHz, numbers), 13);
    line += Padded(VerdictWords(e), 17);
    if (e.Approved())
        line += Padded(std::to_string(e.test.split.N), 5) + Padded(std::to_string(e.test.split.A), 3) +
                LinkPicture(e.links);
    else
        line += Padded("-", 5) + Padded("-", 3) + FindingWord(e.test.finding);
    return line + "\n";
}

} // namespace vexlo::reports
