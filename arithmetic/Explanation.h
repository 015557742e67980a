// SPDX-License-Identifier: MIT
//
// Beyond yes or no: why a frequency is refused, the nearest channels that
// would work, which other spacings, oscillator side or crystals would, and a
// set of links read back to its frequency. Everything here is worked out with
// TestFrequency, the same test Calculate TX and Calculate RX use, so a front
// end can never tell a technician something the window would not.
#pragma once

#include "LinkArithmetic.h"
#include "NumberTexts.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vexlo {

// The seven spacing items, as the spacing choice writes them (with a full
// stop), and their value in kHz.
struct SpacingItem {
    const char* text;
    double kHz;
};
inline constexpr std::array<SpacingItem, 7> kSpacingItems{{
    {"5", 5}, {"6.25", 6.25}, {"10", 10}, {"12.5", 12.5}, {"15", 15}, {"25", 25}, {"30", 30},
}};

// The spacing, the oscillator side and the crystal as named types, each
// the index of its item in the form's choice: a setting is made of these
// rather than of bare ints.
enum class Spacing : int { kHz5, kHz6_25, kHz10, kHz12_5, kHz15, kHz25, kHz30 };
enum class OscillatorSide : int { Above = kOscillatorAbove, Below = kOscillatorBelow };
enum class Crystal : int { MHz5_12, MHz7_68, MHz12_8 };

constexpr int IndexOf(Spacing spacing)
{
    return static_cast<int>(spacing);
}
constexpr int IndexOf(OscillatorSide side)
{
    return static_cast<int>(side);
}
constexpr int IndexOf(Crystal crystal)
{
    return static_cast<int>(crystal);
}
constexpr OscillatorSide Other(OscillatorSide side)
{
    return static_cast<OscillatorSide>(OtherOscillatorSide(IndexOf(side)));
}

// The oscillator side's items as the form and every report say them.
inline constexpr std::array<const char*, 2> kOscillatorSideTexts{"above", "below"};

// The three crystal items and their frequency as written without the unit.
struct CrystalItem {
    const char* text;
    const char* mhz;
};
inline constexpr std::array<CrystalItem, 3> kCrystalItems{{
    {"5.12MHz", "5.12"}, {"7.68MHz", "7.68"}, {"12.8MHz", "12.8"},
}};
static_assert(IndexOf(Spacing::kHz30) + 1 == static_cast<int>(kSpacingItems.size()));
static_assert(IndexOf(Crystal::MHz12_8) + 1 == static_cast<int>(kCrystalItems.size()));

// One calculation as the window would make it: the frequency as read from
// its text, the spacing item and, for RX, the IF and the oscillator side.
struct LinkQuestion {
    bool rx = false;
    double mhz = 0; // the TX frequency, or the RX frequency for rx
    int spacingIndex = 0;
    double ifMHz = 0;
    int oscillatorIndex = kOscillatorAbove;
    std::optional<int> crystalIndex; // only for the advisory
    // The nearest channels and the other choices that would work; a long
    // chart can leave them out.
    bool alternatives = true;
};

// A channel the links can hold, as it would be typed into the window: for
// rx the RX frequency, with its local oscillator beside it.
struct ChannelSuggestion {
    double mhz = 0;
    double oscillatorMHz = 0; // the tested frequency: TX, or the oscillator
};

struct Explanation {
    LinkQuestion question;
    GridTest test;
    double testedMHz = 0; // the TX or local-oscillator frequency tested
    LinkStore links{};      // valid when approved; an entry of 0 is ON
    std::optional<ChannelSuggestion> nearestBelow; // refusals only
    std::optional<ChannelSuggestion> nearestAbove;
    std::vector<int> workingSpacings;   // spacing items that approve it
    std::optional<bool> otherSideWorks; // rx only
    std::optional<bool> spacingSupported;   // when a crystal was chosen
    std::vector<int> supportingCrystals;    // crystals for this spacing

    bool Approved() const { return test.Approved(); }
};

Explanation Explain(const LinkQuestion& question);

// For a refusal: why, in one sentence with the figures. For an approval: the
// divide ratio and how it splits into N and A. Numbers are written in the
// format given, or without one as the window writes them. In the current
// language (Language.h): a data file's writer opens InEnglish around it.
std::string Reason(const Explanation& e, const TFormatSettings& format);
std::string Reason(const Explanation& e);

// "147.35 MHz below, 147.355 MHz above", "none below, ..."; for rx each RX
// frequency is followed by its oscillator: "147.95 MHz (oscillator 169.35 MHz)".
std::string NearestText(const Explanation& e, const TFormatSettings& format);
std::string NearestText(const Explanation& e);

// What a technician wants to know about a verdict in a few lines: for a
// refusal the reason and the nearest working channels, for an approval the
// ratio with N and A.
std::string ExplanationText(const Explanation& e, const TFormatSettings& format);
std::string ExplanationText(const Explanation& e);

// The nearest channels, as multiples of the spacing in hertz, that the
// links can hold: the highest at or below maxRatio, the lowest at or above
// minRatio. Worked out from the shape of the reachable ratios, not by
// stepping channel by channel.
std::optional<std::int64_t> HighestHoldableRatio(std::int64_t maxRatio, std::int32_t intSpacing);
std::optional<std::int64_t> LowestHoldableRatio(std::int64_t minRatio, std::int32_t intSpacing);

// A board read back: the links ON give N and A, the divide ratio 64 N + A
// and, at a spacing, the frequency the divider is set for.
struct DecodedLinks {
    DividerSetting split;
    std::int64_t ratio = 0;
    bool divides = false; // false when A exceeds N
    std::string reason;   // why it cannot divide, or empty
    std::int64_t hertz = 0;
    double mhz = 0;           // the divider's frequency: TX, or the oscillator
    double receiveMHz = 0;    // for rx: the RX frequency it receives
};

// Why links whose A exceeds N cannot divide, in the current language: data
// writers say it inside an InEnglish scope.
std::string AExceedsNText(const DividerSetting& split);

DecodedLinks DecodeLinks(const LinkStore& store, int spacingIndex, bool rx = false, double ifMHz = 0,
                         int oscillatorIndex = kOscillatorAbove);

// The links that are ON, named in board order: "A5 A0 N9 ...".
std::vector<const char*> LinksOn(const LinkStore& store);

// The sixteen links in board order on one line, ON and OFF told apart:
// "A5..A0 [#....#]  N9..N0 [#...##..##]".
std::string LinkPicture(const LinkStore& store);

// The store with exactly the named links ON; nothing for an unknown name.
std::optional<LinkStore> StoreFromNames(const std::vector<std::string>& names);

// A MHz figure in the format given, or without one as the window writes
// numbers, under FormatSettings.
std::string MHzText(double mhz, const TFormatSettings& format);
std::string MHzText(double mhz);

} // namespace vexlo
