// SPDX-License-Identifier: MIT
//
// Any bytes, read under a full stop and under a comma, either give a usable
// number or the one conversion error with its exact message. Any finite
// double, written, shows at most 15 significant digits and reads back as
// the double rounded to 15 digits.
#include "NumberTexts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace vexlo;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: [%s]\n", what, text.c_str());
    std::abort();
}

void CheckReading(const std::string& text, const TFormatSettings& settings)
{
    try {
        const long double value = StrToFloat(text, settings);
        if (!std::isfinite(value) || std::isinf(static_cast<double>(value)))
            Fail("accepted a value beyond a double", text);
    } catch (const EConvertError& error) {
        if (error.Message() != "'" + text + "' is not a valid floating point value")
            Fail("wrong message", error.Message());
    }
}

void CheckWriting(double value, const TFormatSettings& settings)
{
    const std::string text = FloatToStr(value, settings);
    int significant = 0;
    bool leading = true;
    for (std::size_t i = 0; i < text.size() && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            continue;
        leading = leading && c == '0';
        if (!leading)
            ++significant;
    }
    if (significant > 15)
        Fail("more than 15 significant digits", text);

    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.14Le", static_cast<long double>(value));
    const long double expected = std::strtold(rounded, nullptr);
    // Within half a unit of the 15th digit of the largest double, the
    // rounded value lies beyond the double range and reads as an error.
    if (std::isinf(static_cast<double>(expected))) {
        try {
            StrToFloat(text, settings);
            Fail("accepted a 15-digit value beyond a double", text);
        } catch (const EConvertError&) {
        }
        return;
    }
    if (StrToFloat(text, settings) != expected)
        Fail("does not read back as the 15-digit value", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TFormatSettings fullStop{"."};
    const TFormatSettings comma{","};
    CheckReading(text, fullStop);
    CheckReading(text, comma);

    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) {
            CheckWriting(value, fullStop);
            CheckWriting(value, comma);
        }
    }
    return 0;
}
