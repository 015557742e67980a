// SPDX-License-Identifier: MIT
//
// For any frequency, IF, side and spacing item, the explanation agrees with
// the window's own test, every nearest channel it suggests is approved when
// typed back, and an approval's links read back to its channel.
#include "Explanation.h"
#include "FuzzInput.h"
#include "NumberTexts.h"

#include <cstdint>

using namespace vexlo;
using fuzzing::Fail;

namespace {

bool WindowApproves(const LinkQuestion& q)
{
    CalculatorState state;
    state.Spacing = kSpacingItems[static_cast<std::size_t>(q.spacingIndex)].kHz;
    state.FromTX = !q.rx;
    if (q.rx) {
        state.ApplyLocalOscillatorRule(q.mhz, q.ifMHz, q.oscillatorIndex);
        state.RXfreq = TimesThousand(state.RXfreq);
    } else {
        state.TXfreq = TimesThousand(q.mhz);
    }
    return state.CheckIfPossible();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::Input input{data, size};
    LinkQuestion q;
    q.mhz = input.Take<double>();
    const auto choice = input.Take<std::uint8_t>();
    q.spacingIndex = choice % 7;
    q.rx = (choice & 0x80) != 0;
    q.oscillatorIndex = IndexOf((choice & 0x40) != 0 ? OscillatorSide::Below : OscillatorSide::Above);
    if (q.rx)
        q.ifMHz = input.Take<double>();

    const Explanation e = Explain(q);
    if (e.Approved() != WindowApproves(q))
        Fail("the explanation and the window disagree", q.mhz);
    if (Reason(e).empty())
        Fail("no reason given", q.mhz);
    for (const auto& s : {e.nearestBelow, e.nearestAbove}) {
        if (!s)
            continue;
        LinkQuestion typed = q;
        typed.mhz = static_cast<double>(StrToFloat(MHzText(s->mhz)));
        if (!WindowApproves(typed))
            Fail("a suggestion is refused when typed back", q.mhz);
    }
    if (e.Approved()) {
        const DecodedLinks d = DecodeLinks(e.links, q.spacingIndex);
        if (!d.divides || d.hertz != *e.test.intFreq - e.test.remainder)
            Fail("the links do not read back to the channel", q.mhz);
    }
    return 0;
}
