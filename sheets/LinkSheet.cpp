// SPDX-License-Identifier: MIT
#include "LinkSheet.h"

#include "Csv.h"
#include "ListText.h"
#include "Plan.h"
#include "Writers.h"
#include "SpacingAdvisory.h"
#include "Terminal.h"
#include "TextTable.h"
#include "Utf8.h"
#include "Words.h"

#include <algorithm>

namespace vexlo::sheets {

using namespace reports;
using namespace lists;

namespace {

Settings Side(Settings settings, bool rx)
{
    settings.rx = rx;
    return settings;
}

} // namespace

const char* Advisory(const Settings& s)
{
    return AdvisoryText(SpacingSupported(IndexOf(*s.crystal), IndexOf(s.spacing)));
}

std::string SettingsText(const Settings& s)
{
    std::string text = std::string(SpacingText(s.spacing)) + " kHz spacing, IF " +
                       MHzText(s.ifMHz, FullStopFormat()) + " MHz, oscillator " + SideName(s.side);
    if (s.crystal)
        text += std::string(", crystal ") + CrystalText(*s.crystal) + ": " + Advisory(s);
    return text;
}

SheetSides SidesOf(const Settings& settings, const Channel& channel, bool alternatives)
{
    const auto question = [&](bool rx, double mhz) {
        LinkQuestion q = Question(Side(settings, rx), mhz);
        q.alternatives = alternatives;
        return q;
    };
    SheetSides sides{.rx = Explain(question(true, channel.rxMHz)), .tx = std::nullopt};
    if (channel.txMHz)
        sides.tx = Explain(question(false, *channel.txMHz));
    return sides;
}

SheetData BuildSheet(std::string_view text, const Settings& settings)
{
    return SheetOf(ReadChannelList(text), settings);
}

SheetData SheetOf(ChannelList list, const Settings& settings)
{
    return {
        .settings = settings,
        .channels = std::move(list.channels),
        .errors = std::move(list.errors),
        .encoding = std::move(list.encoding),
        .encodingGuessed = list.encodingGuessed,
        .format = std::move(list.format),
        .leftOut = std::move(list.leftOut),
    };
}

SharedList ListOf(SheetData data)
{
    return std::make_shared<const ChannelList>(ChannelList{
        .channels = std::move(data.channels),
        .errors = std::move(data.errors),
        .encoding = std::move(data.encoding),
        .encodingGuessed = data.encodingGuessed,
        .format = std::move(data.format),
        .leftOut = std::move(data.leftOut),
    });
}

std::string EncodingNote(const SheetData& data)
{
    return data.encodingGuessed ? kGuessedEncodingNote : "";
}

namespace {

std::string NoteOf(const std::string& format, std::size_t leftOut)
{
    std::string note = format.empty() ? "" : "read as " + format;
    if (leftOut != 0)
        note += (note.empty() ? "" : "; ") + std::to_string(leftOut) +
                (leftOut == 1 ? " digital channel" : " digital channels") + " left out";
    return note;
}

} // namespace

std::string ListNote(const SheetData& data)
{
    return NoteOf(data.format, data.leftOut.size());
}

std::string ListNote(const lists::ChannelList& list)
{
    return NoteOf(list.format, list.leftOut.size());
}

std::string LeftOutText(const lists::LeftOut& channel)
{
    return "left out: " + channel.why;
}

std::string SheetSummary(const SheetData& data)
{
    SheetHeading heading;
    heading.channels = data.channels.size();
    heading.rowsNotRead = data.errors.size();
    if (data.encodingGuessed)
        heading.notes.push_back(EncodingNote(data));
    if (const std::string note = ListNote(data); !note.empty())
        heading.notes.push_back(note);
    return SummaryLine(heading);
}

bool AnySideRefused(const SheetData& data)
{
    return std::any_of(data.channels.begin(), data.channels.end(), [&](const Channel& channel) {
        const SheetSides sides = SidesOf(data.settings, channel, false);
        return !sides.rx.Approved() || (sides.tx && !sides.tx->Approved());
    });
}

std::string SheetText(const SheetData& data)
{
    return Written(WriteSheetText, DocumentOf(data));
}

std::string SheetCsv(const SheetData& data)
{
    return Written(WriteSheetCsv, DocumentOf(data));
}

} // namespace vexlo::sheets
