// SPDX-License-Identifier: MIT
#include "AnswerNotes.h"

#include "Explanation.h"
#include "Language.h"
#include "Words.h"

#include <optional>
#include <vector>

namespace vexlo::reports {

using language::Fill;
using language::FillCount;
using language::Tr;
using language::TrN;

namespace {

std::optional<Extended> Read(const std::string& text, const TFormatSettings& numbers)
{
    try {
        return StrToFloat(text, numbers);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// A box reads the same where its text does, or where both texts are the same
// number: "147.95" and "147.950" give one answer.
bool SameText(const std::string& then, const std::string& now, const TFormatSettings& numbers)
{
    if (then == now)
        return true;
    const auto a = Read(then, numbers);
    const auto b = Read(now, numbers);
    return a && b && *a == *b;
}

// A box's figure as the form writes numbers; the text as typed where it is
// none, which an answer worked out from it never is.
std::string Figure(const std::string& text, const TFormatSettings& numbers)
{
    const auto value = Read(text, numbers);
    return value ? FloatToStr(*value, numbers) : text;
}

// "A3", "A3 and N7", "A3, A2 and N7".
std::string InWords(const std::vector<const char*>& names)
{
    return ListInWords({names.begin(), names.end()});
}

// The spacing item as the form shows it, with the user's separator.
std::string SpacingFigure(Spacing spacing, const TFormatSettings& numbers)
{
    return FloatToStr(StrToFloat(SpacingText(spacing), FullStopFormat()), numbers);
}

} // namespace

const char* SideLabel(Side side)
{
    return side == Side::Rx ? "RX" : "TX";
}

bool EntriesChanged(const Answered& answer, const Entries& now, const TFormatSettings& numbers)
{
    const Entries& then = answer.entries;
    if (then.spacing != now.spacing)
        return true;
    if (answer.side == Side::Tx)
        return !SameText(then.tx, now.tx, numbers);
    return !SameText(then.rx, now.rx, numbers) || !SameText(then.ifText, now.ifText, numbers) ||
           then.side != now.side;
}

std::string WorkedOutFor(const Answered& answer, const TFormatSettings& numbers)
{
    const Entries& e = answer.entries;
    const std::string spacing = SpacingFigure(e.spacing, numbers);
    if (answer.side == Side::Tx)
        // TRANSLATORS: %1 the TX frequency in MHz, %2 the channel spacing in kHz.
        return Fill(Tr("Worked out for TX %1 MHz, %2 kHz spacing."), {Figure(e.tx, numbers), spacing});
    // TRANSLATORS: %1 the RX frequency and %2 the IF in MHz, %3 the
    // oscillator side ("above" or "below"), %4 the channel spacing in kHz.
    return Fill(Tr("Worked out for RX %1 MHz, IF %2 MHz, oscillator %3, %4 kHz spacing."),
                {Figure(e.rx, numbers), Figure(e.ifText, numbers), SideWords(e.side), spacing});
}

std::string EntriesChangedNote(Side side)
{
    // TRANSLATORS: %1 the form's button as it names itself, "Calculate TX"
    // or "Calculate RX", which stays English.
    return Fill(Tr("The entries have changed since this answer: press %1 to work it out again."),
                {side == Side::Rx ? "Calculate RX" : "Calculate TX"});
}

std::string TicksChangedNote(const LinkStore& answer, const LinkStore& ticks)
{
    // What was done to the answer's ticks: the links now ON were ticked.
    const BoardChanges done = ChangesFrom(answer, ticks);
    if (done.Count() == 0)
        return {};
    if (done.toOff.empty())
        // TRANSLATORS: the links ticked (%1) and unticked (%2) on the form's
        // board since the answer was worked out.
        return Fill(Tr("The ticks no longer show this answer: %1 ticked by hand."), {InWords(done.toOn)});
    if (done.toOn.empty())
        return Fill(Tr("The ticks no longer show this answer: %1 unticked by hand."), {InWords(done.toOff)});
    return Fill(Tr("The ticks no longer show this answer: %1 ticked, %2 unticked by hand."),
                {InWords(done.toOn), InWords(done.toOff)});
}

std::string FromBoardText(const BoardChanges& changes)
{
    if (changes.Count() == 0)
        return Tr("The board as read already shows these links.");
    const std::size_t count = changes.Count();
    const std::string n = std::to_string(count);
    if (changes.toOff.empty())
        // TRANSLATORS: the links to set ON (%1) and OFF (%2) on the board as
        // read, and %n how many changes that is; ON and OFF stay as they are.
        return FillCount(TrN("From the board as read: make %1 ON (%n change).",
                             "From the board as read: make %1 ON (%n changes).", count),
                         n, {InWords(changes.toOn)});
    if (changes.toOn.empty())
        return FillCount(TrN("From the board as read: make %1 OFF (%n change).",
                             "From the board as read: make %1 OFF (%n changes).", count),
                         n, {InWords(changes.toOff)});
    return FillCount(TrN("From the board as read: make %1 ON; make %2 OFF (%n change).",
                         "From the board as read: make %1 ON; make %2 OFF (%n changes).", count),
                     n, {InWords(changes.toOn), InWords(changes.toOff)});
}

std::string ReadTicksAsBoardText()
{
    // TRANSLATORS: a button beside the note that the ticks changed; it must
    // fit the dock's width beside that note.
    return Tr("Read these ticks as a board");
}

std::string BoardSideNote(Side board, Side answer)
{
    if (board == answer)
        return {};
    // TRANSLATORS: the board was read for one side and the answer on show
    // is for the other; TX and RX stay as they are.
    return board == Side::Tx ? Tr("The board was read for TX; this answer is for RX.")
                             : Tr("The board was read for RX; this answer is for TX.");
}

} // namespace vexlo::reports
