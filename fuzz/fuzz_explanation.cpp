// SPDX-License-Identifier: MIT
//
// For any frequency, IF, side and spacing item, the explanation agrees with
// the window's own test, every nearest channel it suggests is approved when
// typed back, and an approval's links read back to its channel.
#include "Explanation.h"
#include "NumberTexts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace vexlo;

namespace {

[[noreturn]] void Fail(const char* what, double frequency)
{
    std::fprintf(stderr, "%s at %.17g\n", what, frequency);
    std::abort();
}

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size)
{
    T value{};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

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
    LinkQuestion q;
    q.mhz = Take<double>(data, size);
    const auto choice = Take<std::uint8_t>(data, size);
    q.spacingIndex = choice % 7;
    q.rx = (choice & 0x80) != 0;
    q.oscillatorIndex = (choice & 0x40) != 0 ? 1 : kOscillatorAbove;
    if (q.rx)
        q.ifMHz = Take<double>(data, size);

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
