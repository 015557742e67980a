// SPDX-License-Identifier: MIT
#include "LinkSheet.h"

#include "Csv.h"
#include "ListText.h"
#include "Plan.h"
#include "Writers.h"
#include "SpacingAdvisory.h"
#include "Terminal.h"
#include "TextTable.h"
#include "Language.h"
#include "Utf8.h"
#include "Words.h"

#include <algorithm>

namespace vexlo::sheets {

using namespace reports;
using namespace lists;
using language::Fill;
using language::FillCount;
using language::Tr;
using language::TrN;

namespace {

// Works on its own copy, so one channel's RX and TX questions can both start from the same
// settings.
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

std::string SettingsText(const Settings& s, const TFormatSettings& numbers)
{
    const std::string spacing = ItemText(SpacingText(s.spacing), numbers);
    const std::string ifMHz = MHzText(s.ifMHz, numbers);
    const std::string side = SideWords(s.side);
    if (!s.crystal)
        // TRANSLATORS: a sheet's settings: %1 the spacing in kHz, %2 the IF in
        // MHz, %3 the oscillator side ("above"/"below").
        return Fill(Tr("%1 kHz spacing, IF %2 MHz, oscillator %3"), {spacing, ifMHz, side});
    // TRANSLATORS: as "%1 kHz spacing, IF %2 MHz, oscillator %3", with %4 the
    // crystal's caption ("5.12MHz") and %5 the advisory ("Spacing OK").
    return Fill(Tr("%1 kHz spacing, IF %2 MHz, oscillator %3, crystal %4: %5"),
                {spacing, ifMHz, side, ItemText(CrystalText(*s.crystal), numbers),
                 AdvisoryWords(SpacingSupported(IndexOf(*s.crystal), IndexOf(s.spacing)))});
}

SheetSides SidesOf(const Settings& settings, const Channel& channel, bool alternatives)
{
    // Both sides are asked through here, so they differ in nothing but the side and its frequency.
    const auto question = [&](bool rx, double mhz) {
        LinkQuestion q = Question(Side(settings, rx), mhz);
        q.alternatives = alternatives;
        return q;
    };
    // An empty tx means that the channel does not transmit, not that its TX side is refused.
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
    return data.encodingGuessed ? GuessedEncodingNote() : "";
}

namespace {

// The export a list was read as, as ChannelList names it, in a whole
// sentence for each: a language words each its own way.
std::string ReadAs(const std::string& format)
{
    // TRANSLATORS: said of a channel list after "Note: "; the names are the
    // programming software's own.
    if (format == "an RT Systems export")
        return Tr("read as an RT Systems export");
    if (format == "an AnyTone CPS export")
        return Tr("read as an AnyTone CPS export");
    if (format == "an OpenGD77 CPS export")
        return Tr("read as an OpenGD77 CPS export");
    if (format == "a KG-UV Commander export")
        return Tr("read as a KG-UV Commander export");
    if (format == "a qdmr codeplug")
        return Tr("read as a qdmr codeplug");
    // TRANSLATORS: %1 is the kind of file a list was read as, in English.
    return Fill(Tr("read as %1"), {format});
}

std::string NoteOf(const std::string& format, std::size_t leftOut)
{
    std::string note = format.empty() ? "" : ReadAs(format);
    if (leftOut != 0)
        note += (note.empty() ? "" : "; ") +
                FillCount(TrN("%n digital channel left out", "%n digital channels left out", leftOut),
                          std::to_string(leftOut));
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
    if (!channel.mode.empty())
        // TRANSLATORS: why a channel is not on the sheet; %1 is its digital
        // mode (DMR, D-STAR, C4FM).
        return Fill(Tr("left out: a digital channel (%1)"), {channel.mode});
    // TRANSLATORS: why a channel is not on the sheet, in English.
    return Fill(Tr("left out: %1"), {channel.why});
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
    // Stops at the first refused side, and is false for a list with no channels. Alternatives are
    // left out because the verdict alone is read.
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
