// SPDX-License-Identifier: MIT
#include "Explanation.h"

#include "Language.h"
#include "NumberTexts.h"
#include "SpacingAdvisory.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace vexlo {

using language::Fill;
using language::Tr;
using language::TrC;

namespace {

// The largest divide ratio the sixteen links can set: N = 1023, A = 63.
constexpr std::int64_t kMaxRatio = 64 * std::int64_t{kMaxN} + kMaxA;
// From N = 63 on every A of 0..63 fits, so every ratio from here up is
// reachable; below it only 64 N .. 65 N are.
constexpr std::int64_t kFirstGaplessRatio = 64 * std::int64_t{kMaxA};

// The largest ratio whose channel still fits the 32-bit hertz figure.
std::int64_t TopRatio(std::int32_t intSpacing)
{
    // Divides by the spacing, which must therefore be above zero. For the spacing items the link
    // limit is the smaller one: 30000 Hz would allow ratio 71582 against 65535. The 32-bit limit
    // takes over from 32769 Hz.
    const std::int64_t fits = std::numeric_limits<std::int32_t>::max() / intSpacing;
    return fits < kMaxRatio ? fits : kMaxRatio;
}

// Whole hertz to MHz, the quotient formed in extended precision.
double MHzOfHertz(std::int64_t hertz)
{
    return ToDouble(Extended(hertz) / 1000000);
}

std::string Figure(std::int64_t value)
{
    return std::to_string(value);
}

std::string RatioText(const DividerSetting& split)
{
    // TRANSLATORS: an approval's working: %1 the divide ratio, %2 N and %3 A,
    // the names of the divider's two counters, which stay as they are.
    return Fill(Tr("divide ratio %1 = 64 × %2 + %3: N = %2, A = %3"),
                {Figure(DivideRatio(split)), Figure(split.N), Figure(split.A)});
}

// Why a frequency is out of the links' reach, %1 its MHz figure: whole
// sentences, as the subject's words change with the cause in some languages.
std::string UnreachableText(bool rx, double hertz)
{
    if (std::isnan(hertz) || std::isinf(hertz))
        // TRANSLATORS: %1 the frequency in MHz; 2^31 Hz is the largest figure.
        return rx ? Tr("the local oscillator at %1 MHz is not a frequency the links can reach: it is not finite")
                  : Tr("%1 MHz is not a frequency the links can reach: it is not finite");
    if (hertz < 0)
        return rx ? Tr("the local oscillator at %1 MHz is not a frequency the links can reach: it is negative")
                  : Tr("%1 MHz is not a frequency the links can reach: it is negative");
    return rx ? Tr("the local oscillator at %1 MHz is not a frequency the links can reach: it is 2^31 Hz or more")
              : Tr("%1 MHz is not a frequency the links can reach: it is 2^31 Hz or more");
}

// Explain and Suggest both go through here, so a suggestion is tested on the same kind of figure
// as the question itself.
double TestedMHz(const LinkQuestion& q, double mhz)
{
    return q.rx ? LocalOscillator(mhz, q.ifMHz, q.oscillatorIndex) : mhz;
}

// The channel at ratio k as the user would type it into the window, kept
// only when typing it back really lands on that channel.
std::optional<ChannelSuggestion> Suggest(const LinkQuestion& q, std::int64_t ratio, std::int32_t intSpacing)
{
    // The product is formed in 64 bits; callers pass ratios already capped by TopRatio, so it also
    // fits the 32-bit figure it is compared with below.
    const std::int64_t hertz = ratio * intSpacing;
    const double oscillator = MHzOfHertz(hertz);
    const double mhz = q.rx ? ReceiveFrequency(oscillator, q.ifMHz, q.oscillatorIndex) : oscillator;
    ChannelSuggestion suggestion;
    try {
        // Whatever the separator, the digits are the same: the value reads
        // back alike for every user.
        suggestion.mhz = static_cast<double>(StrToFloat(MHzText(mhz, FullStopFormat()), FullStopFormat()));
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    // Worked out again from the value read back, not taken from the exact channel, so the
    // oscillator shown belongs to the digits shown.
    suggestion.oscillatorMHz = TestedMHz(q, suggestion.mhz);
    const GridTest check = TestFrequency(TimesThousand(suggestion.oscillatorMHz), kSpacingItems[q.spacingIndex].kHz);
    // Approved() comes first because it guarantees that intFreq is set. Taking off the remainder
    // lets a value that reads back 1 Hz high still count as its channel; 1 Hz low lands on the
    // channel below and is dropped.
    if (!check.Approved() || *check.intFreq - check.remainder != hertz)
        return std::nullopt;
    return suggestion;
}

void FindNearest(Explanation& e)
{
    const GridTest& t = e.test;
    // Without a usable spacing there is no grid, and NaN lies on neither side of anything, so both
    // suggestions stay empty.
    if (!t.intSpacing || std::isnan(t.hertz))
        return;
    const std::int32_t spacing = *t.intSpacing;
    // The channel at or below the tested frequency; far outside the links'
    // range only its side matters.
    std::int64_t below;
    if (t.intFreq)
        below = *t.intFreq / spacing;
    else if (t.hertz < 0)
        below = -1;
    else
        below = kMaxRatio + 1;
    if (const auto k = HighestHoldableRatio(below, spacing))
        e.nearestBelow = Suggest(e.question, *k, spacing);
    // Starting at below + 1 keeps the two searches from meeting on one channel. If the tested
    // frequency is itself a channel whose A exceeds N, the lower search steps down from it.
    if (const auto k = LowestHoldableRatio(below + 1, spacing))
        e.nearestAbove = Suggest(e.question, *k, spacing);
}

} // namespace

std::string AExceedsNText(const DividerSetting& split)
{
    // TRANSLATORS: A and N are the divider's two counters and stay as they
    // are; %1 A's figure, %2 N's.
    return Fill(Tr("A = %1 exceeds N = %2: a 64/65 divider cannot swallow more pulses than N"),
                {Figure(split.A), Figure(split.N)});
}

std::string MHzText(double mhz, const TFormatSettings& format)
{
    return FloatToStr(FromDouble(mhz), format);
}

std::string MHzText(double mhz)
{
    return MHzText(mhz, FormatSettings);
}

std::optional<std::int64_t> HighestHoldableRatio(std::int64_t maxRatio, std::int32_t intSpacing)
{
    // The cap must come before the gapless test, which would otherwise return ratios beyond the
    // links.
    const std::int64_t k = maxRatio < TopRatio(intSpacing) ? maxRatio : TopRatio(intSpacing);
    if (k < 0)
        return std::nullopt;
    if (k >= kFirstGaplessRatio)
        return k;
    // Ratio 700 is 64 × 10 + 60, and A = 60 exceeds N = 10, so the answer is 650 = 64 × 10 + 10.
    const std::int64_t n = k / 64;
    // Past 65 N the A counter would exceed N: fall back to A = N.
    return k % 64 <= n ? k : 65 * n;
}

std::optional<std::int64_t> LowestHoldableRatio(std::int64_t minRatio, std::int32_t intSpacing)
{
    // The mirror of HighestHoldableRatio: 700 moves up to 704 = 64 × 11, as nothing from 651 to
    // 703 can be set.
    std::int64_t k = minRatio < 0 ? 0 : minRatio;
    if (k < kFirstGaplessRatio && k % 64 > k / 64)
        k = (k / 64 + 1) * 64; // the next N, with A = 0
    // Checked last because moving to the next N may itself pass the top.
    if (k > TopRatio(intSpacing))
        return std::nullopt;
    return k;
}

Explanation Explain(const LinkQuestion& question)
{
    Explanation e;
    e.question = question;
    const double spacingKHz = kSpacingItems[question.spacingIndex].kHz;
    e.testedMHz = TestedMHz(question, question.mhz);
    const double testedKHz = TimesThousand(e.testedMHz);
    e.test = TestFrequency(testedKHz, spacingKHz);
    if (e.Approved()) {
        CalculatorState state;
        state.IntFreq = *e.test.intFreq;
        state.IntSpacing = *e.test.intSpacing;
        state.SplitDivider();
        e.links = state.Storage;
    } else if (question.alternatives) {
        FindNearest(e);
    }
    if (!question.alternatives)
        return e;

    for (int item = 0; item < static_cast<int>(kSpacingItems.size()); ++item) {
        if (TestFrequency(testedKHz, kSpacingItems[item].kHz).Approved())
            e.workingSpacings.push_back(item);
    }
    if (question.rx) {
        const int other = OtherOscillatorSide(question.oscillatorIndex);
        const double lo = LocalOscillator(question.mhz, question.ifMHz, other);
        e.otherSideWorks = TestFrequency(TimesThousand(lo), spacingKHz).Approved();
    }
    for (int crystal = 0; crystal < static_cast<int>(kCrystalItems.size()); ++crystal) {
        if (SpacingSupported(crystal, question.spacingIndex))
            e.supportingCrystals.push_back(crystal);
    }
    if (question.crystalIndex)
        e.spacingSupported = SpacingSupported(*question.crystalIndex, question.spacingIndex);
    return e;
}

std::string Reason(const Explanation& e, const TFormatSettings& format)
{
    const GridTest& t = e.test;
    const std::string spacing = FloatToStr(FromDouble(kSpacingItems[e.question.spacingIndex].kHz), format);
    const std::string tested = MHzText(e.testedMHz, format);
    const bool rx = e.question.rx;
    switch (t.finding) {
    case Finding::Approved:
        return RatioText(t.split);
    case Finding::BadSpacing:
        // TRANSLATORS: %1 the channel spacing in kHz.
        return Fill(Tr("a spacing of %1 kHz is not one the links can use"), {spacing});
    case Finding::NotReachable:
        return Fill(UnreachableText(rx, t.hertz), {tested});
    case Finding::OffGrid: {
        const std::int64_t channel = std::int64_t{*t.intFreq} - t.remainder;
        const std::string below = MHzText(MHzOfHertz(channel), format);
        // TRANSLATORS: %1 the frequency tested in MHz, %2 the channel spacing
        // in kHz, %3 how many Hz it lies above the channel at %4 MHz.
        return Fill(rx ? Tr("the local oscillator at %1 MHz is off the %2 kHz channel grid: %3 Hz above the "
                            "channel at %4 MHz, and only a channel or 1 Hz above one can be set")
                       : Tr("%1 MHz is off the %2 kHz channel grid: %3 Hz above the channel at %4 MHz, and only "
                            "a channel or 1 Hz above one can be set"),
                    {tested, spacing, Figure(t.remainder), below});
    }
    case Finding::NTooLarge:
        // TRANSLATORS: %1 the divide ratio, %2 the N it needs, %3 the largest
        // N the ten links hold; N stays as it is.
        return Fill(Tr("the divide ratio %1 needs N = %2, and the ten N links hold at most %3"),
                    {Figure(DivideRatio(t.split)), Figure(t.split.N), Figure(kMaxN)});
    case Finding::AExceedsN:
        return AExceedsNText(t.split);
    }
    return {};
}

std::string Reason(const Explanation& e)
{
    return Reason(e, FormatSettings);
}

std::string NearestText(const Explanation& e, const TFormatSettings& format)
{
    const auto side = [&](const std::optional<ChannelSuggestion>& s, bool above) {
        if (!s)
            return above ? TrC("nearest channel", "none above") : TrC("nearest channel", "none below");
        const std::string mhz = MHzText(s->mhz, format);
        if (!e.question.rx)
            // TRANSLATORS: the nearest channel that works, %1 in MHz.
            return Fill(above ? TrC("nearest channel", "%1 MHz above") : TrC("nearest channel", "%1 MHz below"),
                        {mhz});
        // TRANSLATORS: the nearest RX frequency that works, %1, and its local
        // oscillator, %2, in MHz.
        return Fill(above ? TrC("nearest channel", "%1 MHz (oscillator %2 MHz) above")
                          : TrC("nearest channel", "%1 MHz (oscillator %2 MHz) below"),
                    {mhz, MHzText(s->oscillatorMHz, format)});
    };
    // TRANSLATORS: the nearest channel below, %1, and above, %2.
    return Fill(TrC("nearest channels", "%1, %2"), {side(e.nearestBelow, false), side(e.nearestAbove, true)});
}

std::string NearestText(const Explanation& e)
{
    return NearestText(e, FormatSettings);
}

std::string ExplanationText(const Explanation& e, const TFormatSettings& format)
{
    std::string text = Reason(e, format);
    if (!e.Approved()) {
        const std::string nearest = NearestText(e, format);
        // TRANSLATORS: %1 the nearest channels below and above.
        text += '\n' + Fill(e.question.rx ? Tr("Nearest working RX frequencies: %1")
                                           : Tr("Nearest working channels: %1"),
                             {nearest});
    }
    return text;
}

std::string ExplanationText(const Explanation& e)
{
    return ExplanationText(e, FormatSettings);
}

DecodedLinks DecodeLinks(const LinkStore& store, int spacingIndex, bool rx, double ifMHz, int oscillatorIndex)
{
    DecodedLinks d;
    for (int bit = 0; bit < kALinks; ++bit)
        d.split.A |= CounterBit(store, bit) << bit;
    for (int bit = 0; bit < kNLinks; ++bit)
        d.split.N |= CounterBit(store, kALinks + bit) << bit;
    d.ratio = DivideRatio(d.split);
    d.divides = LinksCanHold(d.split);
    if (!d.divides) {
        d.reason = AExceedsNText(d.split);
        return d;
    }
    // The spacing in whole hertz exactly as the approval test takes it.
    const std::int32_t intSpacing = TestFrequency(0, kSpacingItems[spacingIndex].kHz).intSpacing.value_or(0);
    d.hertz = d.ratio * intSpacing;
    d.mhz = MHzOfHertz(d.hertz);
    if (rx)
        d.receiveMHz = ReceiveFrequency(d.mhz, ifMHz, oscillatorIndex);
    return d;
}

std::vector<const char*> LinksOn(const LinkStore& store)
{
    std::vector<const char*> on;
    for (int entry : kBoardOrder) {
        if (LinkIsOn(store, entry))
            on.push_back(LinkName(entry));
    }
    return on;
}

std::string LinkPicture(const LinkStore& store)
{
    std::string picture;
    for (std::size_t k = 0; k < kBoardOrder.size(); ++k) {
        if (k == static_cast<std::size_t>(kALinks))
            picture += " |";
        if (k != 0)
            picture += ' ';
        const int entry = kBoardOrder[k];
        picture += LinkIsOn(store, entry) ? LinkName(entry) : "--";
    }
    return picture;
}

std::optional<LinkStore> StoreFromNames(const std::vector<std::string>& names)
{
    LinkStore store;
    store.fill(kLinkOff);
    for (const std::string& name : names) {
        bool known = false;
        for (int entry = 0; entry < kLinkCount && !known; ++entry) {
            const std::string_view link = LinkName(entry);
            if (name.size() == 2 && std::toupper(static_cast<unsigned char>(name[0])) == link[0] && name[1] == link[1]) {
                store[static_cast<std::size_t>(entry)] = kLinkOn;
                known = true;
            }
        }
        if (!known)
            return std::nullopt;
    }
    return store;
}

} // namespace vexlo
