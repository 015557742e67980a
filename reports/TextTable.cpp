// SPDX-License-Identifier: MIT
#include "TextTable.h"

#include "Words.h"

namespace vexlo::reports {

namespace {

// The kind of refusal in two or three words, for a table on paper.
const char* FindingWord(Finding finding)
{
    // There is no default case, so a compiler can warn when a new Finding lacks its words; the
    // return after the switch covers a value outside the enumeration.
    switch (finding) {
    case Finding::Approved:
        return "";
    case Finding::NotReachable:
    case Finding::BadSpacing:
        return "out of reach";
    case Finding::OffGrid:
        return "off the grid";
    case Finding::NTooLarge:
        return "N above 1023";
    case Finding::AExceedsN:
        return "A above N";
    }
    return "";
}

} // namespace

std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    // The extra blank comes on top of the width: "460" at width 5 takes six columns. Width counts
    // bytes.
    return text + ' ';
}

std::string ChartTextHeader(bool rx)
{
    // The widths 13, 13, 17, 5 and 3 must match those in ChartTextLine, and the oscillator column
    // appears in both only for RX.
    std::string header = Padded(rx ? "RX MHz" : "TX MHz", 13);
    if (rx)
        header += Padded("LO MHz", 13);
    header += Padded("verdict", 17) + Padded("N", 5) + Padded("A", 3) + "links (A5..A0 | N9..N0)";
    return header + "\n";
}

std::string ChartTextLine(const Explanation& e, const std::string& mhz, const TFormatSettings& numbers)
{
    std::string line = Padded(mhz, 13);
    if (e.question.rx)
        line += Padded(MHzText(e.testedMHz, numbers), 13);
    line += Padded(Verdict(e), 17);
    if (e.Approved())
        line += Padded(std::to_string(e.test.split.N), 5) + Padded(std::to_string(e.test.split.A), 3) +
                LinkPicture(e.links);
    else
        line += Padded("-", 5) + Padded("-", 3) + FindingWord(e.test.finding);
    return line + "\n";
}

} // namespace vexlo::reports
