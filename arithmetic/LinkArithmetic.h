// SPDX-License-Identifier: MIT
//
// The link arithmetic of the Vexlo calculator: the calculator state, the
// local-oscillator rule, the channel-grid test and the split of the divide
// ratio into the counters N and A of the 64/65 dual-modulus divider.
//
// This header is the whole interface between the window and the arithmetic.
// The window fills TXfreq or RXfreq (kHz), Spacing (kHz) and FromTX, calls
// CheckIfPossible, and on approval calls SplitDivider and reads Storage.
#pragma once

#include "Extended.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace vexlo {

// Index of the local-oscillator choice that puts the oscillator above RX,
// and of the one that puts it below.
inline constexpr int kOscillatorAbove = 0;
inline constexpr int kOscillatorBelow = 1;

// The other oscillator side: what an RX side would be with the oscillator
// moved to the other side of RX.
constexpr int OtherOscillatorSide(int oscillatorIndex)
{
    return oscillatorIndex == kOscillatorAbove ? kOscillatorBelow : kOscillatorAbove;
}

// Sixteen links, least significant bit first: entries 0..5 are A0..A5 and
// entries 6..15 are N0..N9. An entry of 0 means the link is ON.
inline constexpr int kLinkCount = 16;
inline constexpr int kALinks = 6;
inline constexpr int kNLinks = 10;
using LinkStore = std::array<std::uint8_t, kLinkCount>;

// A link is ON where its counter's bit is 0: each entry of the store is that
// bit. Said here once; everything that reads or sets a link goes through it.
inline constexpr std::uint8_t kLinkOn = 0;
inline constexpr std::uint8_t kLinkOff = 1;
constexpr std::uint8_t LinkEntry(bool on)
{
    return on ? kLinkOn : kLinkOff;
}
constexpr bool LinkIsOn(const LinkStore& store, int entry)
{
    return store[static_cast<std::size_t>(entry)] == kLinkOn;
}
// The counter bit an entry holds: 1 for a link OFF.
constexpr std::int32_t CounterBit(const LinkStore& store, int entry)
{
    return LinkIsOn(store, entry) ? 0 : 1;
}

// The largest counter values the links can hold.
inline constexpr std::int32_t kMaxN = (1 << kNLinks) - 1;
inline constexpr std::int32_t kMaxA = (1 << kALinks) - 1;

struct DividerSetting {
    std::int32_t N = 0;
    std::int32_t A = 0;
};

// The divide ratio a split stands for: 64 x N + A.
constexpr std::int64_t DivideRatio(const DividerSetting& split)
{
    return 64 * std::int64_t{split.N} + split.A;
}

// The board's own order of the links, left to right: A5..A0, then N9..N0,
// each given by its link-store entry.
inline constexpr std::array<int, kLinkCount> kBoardOrder{5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6};

// "A0".."A5" for entries 0..5, "N0".."N9" for entries 6..15.
const char* LinkName(int entry);

// The split of IntFreq / IntSpacing into N = ratio div 64 and A = ratio
// mod 64, whether or not the links can hold it.
DividerSetting SplitWholeRatio(std::int32_t intFreq, std::int32_t intSpacing);

// Whether the links can set a split: N fits the ten N links and A does not
// exceed N (a 64/65 prescaler can only swallow up to N pulses).
bool LinksCanHold(const DividerSetting& setting);

// Splits the divide ratio IntFreq / IntSpacing into N = ratio div 64 and
// A = ratio mod 64. Returns nothing when the links cannot set that ratio:
// N needs more than ten bits, or A exceeds N, or the inputs are out of the
// divider's domain.
std::optional<DividerSetting> SplitRatio(std::int32_t intFreq, std::int32_t intSpacing);

// What the approval test finds for one frequency, in the order it looks.
enum class Finding {
    Approved,
    NotReachable, // negative, 2^31 Hz or more, or not finite
    BadSpacing,   // a spacing that is not a whole number of hertz above zero
    OffGrid,      // 2 Hz or more above the channel below
    NTooLarge,    // N needs more than the ten N links
    AExceedsN,
};

// The approval test with every figure it worked out on the way.
struct GridTest {
    Finding finding = Finding::BadSpacing;
    double hertz = 0;                       // the frequency in hertz, before rounding
    std::optional<std::int32_t> intSpacing; // once the spacing is known good
    std::optional<std::int32_t> intFreq;    // once the frequency is known reachable
    std::int32_t remainder = 0;             // IntFreq mod IntSpacing
    DividerSetting split;                   // for a frequency on the grid
    bool Approved() const { return finding == Finding::Approved; }
};

// The approval test for a frequency and a spacing, both in kHz: the one
// place that decides whether the links can set a frequency.
GridTest TestFrequency(double frequencyKHz, double spacingKHz);

// x * 1000 formed in extended precision and kept as a double: MHz to kHz,
// kHz to Hz.
double TimesThousand(double x);

// The local-oscillator frequency: RX + IF when the oscillator sits above,
// RX - IF for any other choice; formed in extended precision.
double LocalOscillator(double rx, double ifreq, int oscillatorIndex);

// The other way round: the RX frequency whose local oscillator is lo.
double ReceiveFrequency(double lo, double ifreq, int oscillatorIndex);

struct CalculatorState {
    double TXfreq = 0;      // kHz once Calculate TX has scaled it
    double RXfreq = 0;      // local-oscillator frequency: MHz, then kHz
    double Spacing = 0;     // channel spacing in kHz
    bool FromTX = false;    // which frequency CheckIfPossible tests
    std::int32_t Item1 = 0; // index of the chosen spacing item
    std::int32_t IntFreq = 0;    // tested frequency in whole hertz
    std::int32_t IntSpacing = 0; // channel spacing in whole hertz
    std::int32_t N = 0;
    std::int32_t A = 0;
    LinkStore Storage{};

    // RXfreq := the local-oscillator frequency in MHz.
    void ApplyLocalOscillatorRule(double rx, double ifreq, int oscillatorIndex);

    // Whether the chosen frequency lies on the channel grid (or 1 Hz above a
    // channel) and the links can set it. Writes IntFreq and IntSpacing only;
    // IntFreq keeps its old value when the frequency does not fit in it.
    bool CheckIfPossible();

    // Commits the split of IntFreq / IntSpacing to N, A and Storage. Leaves
    // all three untouched and returns false when the links cannot hold it.
    bool SplitDivider();

    void ClearStore();

    // Spreads A (AN true) into entries 0..5 or N (AN false) into 6..15,
    // using up the counter as it goes.
    void CalcAN(bool AN);
};

// The one calculator state of the running program.
extern CalculatorState Calculator;

} // namespace vexlo
