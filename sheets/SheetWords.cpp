// SPDX-License-Identifier: MIT
#include "SheetWords.h"

#include "Language.h"

namespace vexlo::sheets {

using language::TrC;

std::string VerdictSaid(const Explanation& e)
{
    // TRANSLATORS: a verdict as a report's headline and the sheet's column
    // say it (at most 16 characters there); TX and RX stay as they are.
    if (e.question.rx)
        return e.Approved() ? TrC("verdict", "RX approved") : TrC("verdict", "RX not available");
    return e.Approved() ? TrC("verdict", "TX approved") : TrC("verdict", "TX not available");
}

std::string SideSaid(std::string_view sideName)
{
    // TRANSLATORS: the local oscillator's side of the RX frequency, in the
    // trade's word ("oberhalb"/"unterhalb").
    return sideName == "below" ? TrC("oscillator side", "below") : TrC("oscillator side", "above");
}

std::string AdvisorySaid(std::string_view advisory)
{
    // TRANSLATORS: whether the chosen crystal supports the channel spacing.
    return advisory == "Spacing OK" ? TrC("advisory", "Spacing OK") : TrC("advisory", "Spacing NOT supported");
}

std::string ItemSaid(std::string_view stored, const TFormatSettings& numbers)
{
    std::string text;
    for (const char c : stored) {
        if (c == '.')
            text += numbers.DecimalSeparator;
        else
            text += c;
    }
    return text;
}

std::vector<std::string> ItemsSaid(const std::vector<const char*>& stored, const TFormatSettings& numbers)
{
    std::vector<std::string> texts;
    for (const char* item : stored)
        texts.push_back(ItemSaid(item, numbers));
    return texts;
}

std::string JoinedSaid(const std::vector<std::string>& names, std::string_view between)
{
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += between;
        text += name;
    }
    return text;
}

} // namespace vexlo::sheets
