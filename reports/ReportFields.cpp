// SPDX-License-Identifier: MIT
#include "ReportFields.h"

#include "Language.h"
#include "Words.h"

#include <optional>
#include <type_traits>

namespace vexlo::reports {

namespace {


// Turns an explanation, a decoded board or a set of board changes into an ordered list of named
// values. Each FieldsOf overload builds its whole list in one return, using small lambdas that put
// an empty FieldValue where a figure does not apply. The explanation and the decoded board share
// their key names, so a reader can treat the two alike where both have the key.
std::vector<std::string> Names(const std::vector<const char*>& names)
{
    return {names.begin(), names.end()};
}

// Keeps a bool as a bool, where the other branch would turn true into 1. Other types are widened
// in braces, so one that could lose value, such as double, does not compile.
template <typename T>
FieldValue Optional(const std::optional<T>& value)
{
    if (!value)
        return {};
    if constexpr (std::is_same_v<T, bool>)
        return *value;
    else
        return std::int64_t{*value};
}

} // namespace

// Fields are data, the same in every language: every text in them is said
// in English.
std::vector<Field> FieldsOf(const Explanation& e, const TFormatSettings& numbers)
{
    const language::InEnglish data;
    const auto text = [&](double mhz) { return FieldValue(MHzText(mhz, numbers)); };
    const bool approved = e.Approved();
    const bool rx = e.question.rx;
    // Without approval the ratio, n and a are left empty instead of showing the split's numbers as
    // if they were an answer.
    const auto value = [&](std::int64_t figure) { return approved ? FieldValue(figure) : FieldValue(); };
    const std::int64_t ratio = DivideRatio(e.test.split);
    // Needs both an RX question and a suggestion; for TX the oscillator keys are still present,
    // with empty values.
    const auto oscillator = [&](const std::optional<ChannelSuggestion>& s) {
        return rx && s ? text(s->oscillatorMHz) : FieldValue();
    };
    const auto mhz = [&](const std::optional<ChannelSuggestion>& s) { return s ? text(s->mhz) : FieldValue(); };
    // The list is built before `data` is destroyed, so its texts are still said in English.
    // spacingIndex must be a valid index into kSpacingItems. Without approval links_on is an empty
    // list, whereas links is an empty value.
    return {
        {"command", std::string(rx ? "rx" : "tx")},
        {"frequency_mhz", text(e.question.mhz)},
        {"approved", approved},
        {"verdict", std::string(Verdict(e))},
        {"tested_hz", Optional(e.test.intFreq)},
        {"spacing_hz", Optional(e.test.intSpacing)},
        {"spacing_khz", std::string(kSpacingItems[e.question.spacingIndex].text)},
        {"ratio", value(ratio)},
        {"n", value(e.test.split.N)},
        {"a", value(e.test.split.A)},
        {"links_on", approved ? Names(LinksOn(e.links)) : std::vector<std::string>{}},
        {"links", approved ? FieldValue(LinkPicture(e.links)) : FieldValue()},
        {"reason", approved ? FieldValue() : FieldValue(Reason(e, numbers))},
        {"nearest_below_mhz", mhz(e.nearestBelow)},
        {"nearest_above_mhz", mhz(e.nearestAbove)},
        {"nearest_below_oscillator_mhz", oscillator(e.nearestBelow)},
        {"nearest_above_oscillator_mhz", oscillator(e.nearestAbove)},
        {"working_spacings", Names(SpacingTexts(e.workingSpacings))},
        {"other_side_approved", Optional(e.otherSideWorks)},
        {"local_oscillator_mhz", rx ? text(e.testedMHz) : FieldValue()},
        {"advisory", e.spacingSupported ? FieldValue(std::string(AdvisoryText(*e.spacingSupported))) : FieldValue()},
        {"supporting_crystals", Names(CrystalTexts(e.supportingCrystals))},
    };
}

// Unlike for an explanation, ratio, n and a are given even when the links do not divide, because
// they are read from the board itself. The frequencies and tested_hz are then empty, and the
// reason is filled in.
std::vector<Field> FieldsOf(const Decoded& d, const Settings& s, const TFormatSettings& numbers)
{
    const language::InEnglish data;
    const auto text = [&](double mhz) { return FieldValue(MHzText(mhz, numbers)); };
    const DecodedLinks& l = d.links;
    // For RX l.mhz is the local oscillator, so the receive frequency is reported as frequency_mhz
    // and l.mhz moves to local_oscillator_mhz. For TX l.mhz is the frequency itself.
    const double frequency = s.rx ? l.receiveMHz : l.mhz;
    return {
        {"command", std::string("decode")},
        {"frequency_mhz", l.divides ? text(frequency) : FieldValue()},
        {"approved", l.divides},
        {"tested_hz", l.divides ? FieldValue(l.hertz) : FieldValue()},
        {"spacing_hz", std::int64_t{SpacingHertz(s.spacing)}},
        {"spacing_khz", std::string(SpacingText(s.spacing))},
        {"ratio", l.ratio},
        {"n", std::int64_t{l.split.N}},
        {"a", std::int64_t{l.split.A}},
        {"links_on", Names(LinksOn(d.store))},
        {"links", LinkPicture(d.store)},
        // Said again here: l.reason was said in the user's language.
        {"reason", l.divides ? FieldValue() : FieldValue(AExceedsNText(l.split))},
        {"nearest_below_mhz", {}},
        {"nearest_above_mhz", {}},
        {"working_spacings", {}},
        {"advisory", {}},
        {"local_oscillator_mhz", s.rx && l.divides ? text(l.mhz) : FieldValue()},
    };
}

// Tells no comparison from no difference: without `changes` to_on and to_off are empty values,
// while changes with nothing to set give empty lists.
std::vector<Field> FieldsOf(const std::optional<BoardChanges>& changes, Side board)
{
    return {
        {"board_read_for", std::string(board == Side::Rx ? "rx" : "tx")},
        {"to_on", changes ? FieldValue(Names(changes->toOn)) : FieldValue()},
        {"to_off", changes ? FieldValue(Names(changes->toOff)) : FieldValue()},
    };
}

} // namespace vexlo::reports
