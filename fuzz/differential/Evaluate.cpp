// SPDX-License-Identifier: MIT
//
// Built twice into the differential target: as it stands, on the processor's
// extended type, and with VEXLO_SOFTWARE_EXTENDED in a namespace of its own,
// as VEXLO_EVALUATE names each.
#include "Differential.h"

#include "Explanation.h"
#include "NumberTexts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace differential {

namespace {

using namespace vexlo;

// Pads with zeros to at least width digits: 0x3f at width 4 gives "003f". A 64-bit value needs at
// most 16 digits, so the buffer is large enough for the widths used here.
std::string Hex(std::uint64_t value, int width = 16)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*llx", width, static_cast<unsigned long long>(value));
    return text;
}

// A double's bits; one NaN is as good as another.
std::string Bits(double value)
{
    // The sign and payload of a NaN may differ between the two builds without meaning anything, so
    // they are dropped before the texts are compared.
    if (std::isnan(value))
        return "nan";
    // The bits are compared rather than a decimal text, so a difference in the last place shows,
    // as does 0 against -0. 1.0 gives 3ff0000000000000.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Hex(bits);
}

// Sign and exponent come first, then the significand; in the x87 layout 1.0 is
// 3fff:8000000000000000.
std::string Bits(const Extended& value)
{
    const ExtendedBits bits = BitsOf(value);
    return Hex(bits.signAndExponent, 4) + ":" + Hex(bits.significand);
}

// Appends labelled texts in the order of the calls. It holds only a reference, so the Findings
// must outlive it. Since the lists are compared entry for entry, both builds have to make the same
// calls in the same order.
class Recorder {
public:
    explicit Recorder(Findings& findings) : findings_(findings) {}
    void operator()(std::string label, std::string value) { findings_.emplace_back(std::move(label), std::move(value)); }

private:
    Findings& findings_;
};

void ReadText(Recorder& note, const std::string& text)
{
    for (const char* separator : {".", ","}) {
        const TFormatSettings settings{separator};
        const std::string label = std::string("text read with '") + separator + "'";
        // A text that is read yields five entries and a refused one yields a single entry with the
        // message. If one build accepts what the other refuses, the lists therefore differ in
        // length too.
        try {
            const Extended value = StrToFloat(text, settings);
            note(label, Bits(value));
            note(label + ", kept as a double", Bits(ToDouble(value)));
            note(label + ", written back", FloatToStr(value, settings));
            note(label + ", rounded", Bits(RoundHalfEven(value)));
            note(label + ", truncated", Bits(Trunc(value)));
        } catch (const EConvertError& e) {
            note(label, "refused: " + e.Message());
        }
    }
}

// Each operation gets an entry of its own, so the first label that differs points to the operation
// that went wrong.
void Arithmetic(Recorder& note, const Case& c)
{
    note("times 1000", Bits(TimesThousand(c.mhz)));
    // Kept in extended precision, so that writing, rounding and truncating all start from the same
    // unrounded product.
    const Extended hertz = Extended(c.mhz) * 1000;
    note("times 1000 in extended", Bits(hertz));
    note("times 1000 written", FloatToStr(hertz));
    note("times 1000 rounded", Bits(RoundHalfEven(hertz)));
    note("times 1000 truncated", Bits(Trunc(hertz)));
    // Both sides are worked out for each case, whatever c.oscillatorIndex says.
    for (int side : {0, 1}) {
        const std::string label = side == kOscillatorAbove ? "oscillator above" : "oscillator below";
        note(label, Bits(LocalOscillator(c.mhz, c.ifMHz, side)));
        note(label + ", RX back", Bits(ReceiveFrequency(c.mhz, c.ifMHz, side)));
        // The same sum as above but left in extended: 145 with an IF of 21.4 is about 166.4 above
        // and 123.6 below.
        const Extended sum = side == kOscillatorAbove ? Extended(c.mhz) + c.ifMHz : Extended(c.mhz) - c.ifMHz;
        note(label + ", in extended", Bits(sum));
        note(label + ", written", FloatToStr(sum));
    }
    // Only zero is left out; negative divisors are still divided.
    if (c.divisor != 0) {
        const Extended quotient = Extended(c.dividend) / c.divisor;
        note("quotient", Bits(quotient));
        note("quotient written", FloatToStr(quotient));
        note("quotient by 64", Bits(ToDouble(quotient / 64)));
        note("quotient rounded", Bits(RoundHalfEven(quotient)));
    }
    // The split is tried only for positive divisors. A ratio is 64 times N plus A, so 147350 over
    // 5, which is 29470, splits into 460 and 30.
    if (c.divisor > 0) {
        const DividerSetting split = SplitWholeRatio(c.dividend, c.divisor);
        note("split", std::to_string(split.N) + " " + std::to_string(split.A));
    }
    // The index is not checked here, so the case must keep it within 0 to 6.
    const GridTest test = TestFrequency(c.mhz, kSpacingItems[static_cast<std::size_t>(c.spacingIndex)].kHz);
    // A missing intFreq is written as -1, so the entry has three numbers either way.
    note("approval test", std::to_string(static_cast<int>(test.finding)) + " " +
                              std::to_string(test.intFreq.value_or(-1)) + " " + std::to_string(test.remainder));
}

// Asks the full question for TX and then RX, and records verdict, numbers and wording. After that
// it reads back the board in c.links, which has nothing to do with the explained links.
void Explained(Recorder& note, const Case& c)
{
    for (bool rx : {false, true}) {
        LinkQuestion q;
        q.rx = rx;
        q.mhz = c.mhz;
        q.spacingIndex = c.spacingIndex;
        q.ifMHz = c.ifMHz;
        q.oscillatorIndex = c.oscillatorIndex;
        q.crystalIndex = c.crystalIndex;
        const Explanation e = Explain(q);
        const std::string side = rx ? "rx " : "tx ";
        note(side + "verdict", e.Approved() ? "approved" : "refused");
        note(side + "tested", Bits(e.testedMHz));
        note(side + "N A", std::to_string(e.test.split.N) + " " + std::to_string(e.test.split.A));
        std::string on;
        for (const char* link : LinksOn(e.links))
            on += std::string(link) + " ";
        note(side + "links", on);
        // An absent neighbour is noted as "none" rather than left out, which keeps later entries
        // in step.
        for (const auto& [where, s] : {std::pair{"below", e.nearestBelow}, std::pair{"above", e.nearestAbove}})
            note(side + "nearest " + where, s ? Bits(s->mhz) + " " + Bits(s->oscillatorMHz) : "none");
        note(side + "explanation", ExplanationText(e));
        std::string spacings;
        for (int item : e.workingSpacings)
            spacings += std::to_string(item) + " ";
        note(side + "working spacings", spacings);
        // Three outcomes are kept apart: "-" means no answer was given, which is not the same as a
        // negative one.
        note(side + "other side", e.otherSideWorks ? (*e.otherSideWorks ? "works" : "fails") : "-");
        note(side + "advisory", e.spacingSupported ? (*e.spacingSupported ? "ok" : "not") : "-");
    }
    // Bit i of c.links becomes entry i, so 5 sets entries 0 and 2 alone. Any pattern may come up,
    // including ones that do not divide, so the reason is recorded as well.
    LinkStore store{};
    for (int entry = 0; entry < kLinkCount; ++entry)
        store[static_cast<std::size_t>(entry)] = (c.links >> entry) & 1;
    const DecodedLinks d = DecodeLinks(store, c.spacingIndex, true, c.ifMHz, c.oscillatorIndex);
    note("decoded", std::to_string(d.ratio) + " " + std::to_string(d.hertz) + " " + Bits(d.mhz) + " " +
                        Bits(d.receiveMHz) + " " + d.reason);
}

} // namespace

// The macro supplies the function's name, which lets one source define both functions that
// Differential.h declares.
Findings VEXLO_EVALUATE(const Case& c)
{
    Findings findings;
    Recorder note(findings);
    ReadText(note, c.text);
    Arithmetic(note, c);
    Explained(note, c);
    return findings;
}

} // namespace differential
