// SPDX-License-Identifier: MIT
#include "AnswerNotes.h"

#include "Explanation.h"
#include "Words.h"

#include <optional>
#include <vector>

namespace vexlo::reports {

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
    std::string words;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            words += i + 1 == names.size() ? " and " : ", ";
        words += names[i];
    }
    return words;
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
    std::string line = "Worked out for ";
    if (answer.side == Side::Tx) {
        line += "TX " + Figure(e.tx, numbers) + " MHz, ";
    } else {
        line += "RX " + Figure(e.rx, numbers) + " MHz, IF " + Figure(e.ifText, numbers) + " MHz, oscillator ";
        line += SideName(e.side);
        line += ", ";
    }
    return line + SpacingFigure(e.spacing, numbers) + " kHz spacing.";
}

std::string EntriesChangedNote(Side side)
{
    return std::string("The entries have changed since this answer: press Calculate ") + SideLabel(side) +
           " to work it out again.";
}

std::string TicksChangedNote(const LinkStore& answer, const LinkStore& ticks)
{
    // What was done to the answer's ticks: the links now ON were ticked.
    const BoardChanges done = ChangesFrom(answer, ticks);
    if (done.Count() == 0)
        return {};
    std::string note = "The ticks no longer show this answer: ";
    if (!done.toOn.empty())
        note += InWords(done.toOn) + " ticked";
    if (!done.toOn.empty() && !done.toOff.empty())
        note += ", ";
    if (!done.toOff.empty())
        note += InWords(done.toOff) + " unticked";
    return note + " by hand.";
}

std::string FromBoardText(const BoardChanges& changes)
{
    if (changes.Count() == 0)
        return "The board as read already shows these links.";
    std::string text = "From the board as read: ";
    if (!changes.toOn.empty())
        text += "make " + InWords(changes.toOn) + " ON";
    if (!changes.toOn.empty() && !changes.toOff.empty())
        text += "; ";
    if (!changes.toOff.empty())
        text += "make " + InWords(changes.toOff) + " OFF";
    const std::size_t count = changes.Count();
    return text + " (" + std::to_string(count) + (count == 1 ? " change)." : " changes).");
}

std::string BoardSideNote(Side board, Side answer)
{
    if (board == answer)
        return {};
    return std::string("The board was read for ") + SideLabel(board) + "; this answer is for " + SideLabel(answer) + ".";
}

} // namespace vexlo::reports
