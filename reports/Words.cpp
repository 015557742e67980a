// SPDX-License-Identifier: MIT
#include "Words.h"

#include "Language.h"

namespace vexlo::reports {

using language::Fill;
using language::TrC;

// Supplies the wording and short lists that the reports share. The index lists are looked up in
// kSpacingItems and kCrystalItems in the order given and without a range check, so each index must
// lie within its table. The C strings returned are literals or table entries, which callers must
// not free.
const char* Verdict(const Explanation& e)
{
    if (e.question.rx)
        return e.Approved() ? "RX approved" : "RX not available";
    return e.Approved() ? "TX approved" : "TX not available";
}

std::string VerdictWords(const Explanation& e)
{
    // TRANSLATORS: a verdict as a report's headline and the chart's column
    // say it (at most 16 characters there); TX and RX stay as they are.
    if (e.question.rx)
        return e.Approved() ? TrC("verdict", "RX approved") : TrC("verdict", "RX not available");
    return e.Approved() ? TrC("verdict", "TX approved") : TrC("verdict", "TX not available");
}

const char* SideName(OscillatorSide side)
{
    return SideName(IndexOf(side));
}

std::string SideWords(OscillatorSide side)
{
    return SideWords(IndexOf(side));
}

const char* SideName(int oscillatorIndex)
{
    return kOscillatorSideTexts[oscillatorIndex == kOscillatorAbove ? IndexOf(OscillatorSide::Above)
                                                                    : IndexOf(OscillatorSide::Below)];
}

std::string SideWords(int oscillatorIndex)
{
    // TRANSLATORS: the local oscillator's side of the RX frequency, in the
    // trade's word ("oberhalb"/"unterhalb").
    return oscillatorIndex == kOscillatorAbove ? TrC("oscillator side", "above") : TrC("oscillator side", "below");
}

const char* AdvisoryText(bool supported)
{
    return supported ? "Spacing OK" : "Spacing NOT supported";
}

std::string AdvisoryWords(bool supported)
{
    // TRANSLATORS: whether the chosen crystal supports the channel spacing.
    return supported ? TrC("advisory", "Spacing OK") : TrC("advisory", "Spacing NOT supported");
}

std::string ItemText(std::string_view stored, const TFormatSettings& numbers)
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

std::vector<std::string> ItemTexts(const std::vector<const char*>& stored, const TFormatSettings& numbers)
{
    std::vector<std::string> texts;
    for (const char* item : stored)
        texts.push_back(ItemText(item, numbers));
    return texts;
}

std::vector<std::string> SpacingWords(const std::vector<int>& items, const TFormatSettings& numbers)
{
    std::vector<std::string> texts;
    for (const char* item : SpacingTexts(items))
        texts.push_back(ItemText(item, numbers));
    return texts;
}

std::vector<std::string> CrystalWords(const std::vector<int>& items, const TFormatSettings& numbers)
{
    std::vector<std::string> texts;
    for (const char* item : CrystalTexts(items))
        texts.push_back(ItemText(item, numbers));
    return texts;
}

std::string ListInWords(const std::vector<std::string>& names)
{
    if (names.empty())
        return {};
    std::string words = names.back();
    if (names.size() == 1)
        return words;
    // Built from the end, so that a language may word the last pair apart.
    // TRANSLATORS: the last two of a list of links or crystals: "A3 and N7".
    words = Fill(TrC("list", "%1 and %2"), {names[names.size() - 2], words});
    for (std::size_t i = names.size() - 2; i-- > 0;)
        // TRANSLATORS: an item of a list and the rest of it: "A3, A2 and N7".
        words = Fill(TrC("list", "%1, %2"), {names[i], words});
    return words;
}

std::string FigureListSeparator()
{
    // TRANSLATORS: between the figures of a list, "5, 6.25, 10 kHz"; with a
    // decimal comma "; " keeps "6,25" one figure. Keep the space after it.
    return TrC("list of figures", ", ");
}

std::size_t TextWidth(std::string_view text)
{
    std::size_t width = 0;
    for (const char c : text)
        width += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return width;
}

const char* SpacingText(Spacing spacing)
{
    return kSpacingItems[static_cast<std::size_t>(IndexOf(spacing))].text;
}

double SpacingKHz(Spacing spacing)
{
    return kSpacingItems[static_cast<std::size_t>(IndexOf(spacing))].kHz;
}

const char* CrystalText(Crystal crystal)
{
    return kCrystalItems[static_cast<std::size_t>(IndexOf(crystal))].text;
}

std::int32_t SpacingHertz(Spacing spacing)
{
    return TestFrequency(0, SpacingKHz(spacing)).intSpacing.value_or(0);
}

std::vector<const char*> CrystalTexts(const std::vector<Crystal>& items)
{
    std::vector<const char*> texts;
    for (Crystal item : items)
        texts.push_back(CrystalText(item));
    return texts;
}

std::vector<const char*> SpacingTexts(const std::vector<int>& items)
{
    std::vector<const char*> texts;
    for (int item : items)
        texts.push_back(kSpacingItems[item].text);
    return texts;
}

std::vector<const char*> CrystalTexts(const std::vector<int>& items)
{
    std::vector<const char*> texts;
    for (int item : items)
        texts.push_back(kCrystalItems[item].text);
    return texts;
}

namespace {

template <typename Name>
std::string JoinedNames(const std::vector<Name>& names, std::string_view between, std::string_view none)
{
    if (names.empty())
        return std::string(none);
    std::string text;
    for (const Name& name : names) {
        if (!text.empty())
            text += between;
        text += name;
    }
    return text;
}

} // namespace

std::string Joined(const std::vector<const char*>& names, std::string_view between, std::string_view none)
{
    return JoinedNames(names, between, none);
}

std::string Joined(const std::vector<std::string>& names, std::string_view between, std::string_view none)
{
    return JoinedNames(names, between, none);
}

} // namespace vexlo::reports
