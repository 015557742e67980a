// SPDX-License-Identifier: MIT
#include "Words.h"

namespace vexlo::reports {

const char* Verdict(const Explanation& e)
{
    if (e.question.rx)
        return e.Approved() ? "RX approved" : "RX not available";
    return e.Approved() ? "TX approved" : "TX not available";
}

const char* SideName(OscillatorSide side)
{
    return kOscillatorSideTexts[static_cast<std::size_t>(IndexOf(side))];
}

const char* SideName(int oscillatorIndex)
{
    return kOscillatorSideTexts[oscillatorIndex == kOscillatorAbove ? IndexOf(OscillatorSide::Above)
                                                                    : IndexOf(OscillatorSide::Below)];
}

const char* AdvisoryText(bool supported)
{
    return supported ? "Spacing OK" : "Spacing NOT supported";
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

std::vector<const char*> CrystalTexts(const std::vector<Crystal>& items)
{
    std::vector<const char*> texts;
    for (Crystal item : items)
        texts.push_back(CrystalText(item));
    return texts;
}

std::string Joined(const std::vector<const char*>& names, std::string_view between, std::string_view none)
{
    if (names.empty())
        return std::string(none);
    std::string text;
    for (const char* name : names) {
        if (!text.empty())
            text += between;
        text += name;
    }
    return text;
}

} // namespace vexlo::reports
