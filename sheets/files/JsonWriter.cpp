// SPDX-License-Identifier: MIT
//
// The sheet and the plan as vexlo-links' JSON, written a part at a time:
// byte for byte what QJsonDocument writes for the whole, indented, with
// its keys in the order QJsonObject sorts them. Each channel, refused side
// or line is written by QJsonDocument itself, a batch at a time, and set
// in at its depth; only the frame around them is written here.
#include "SheetFile.h"
#include "SheetJson.h"
#include "PlanJson.h"

#include "JsonReport.h"
#include "Language.h"
#include "ListText.h"
#include "Pieces.h"
#include "Writers.h"
#include "Words.h"

#include <QJsonArray>
#include <QJsonObject>

#include <string_view>

namespace vexlo::sheets {

using namespace reports;

namespace {

// Values written by QJsonDocument a batch at a time: few enough that a
// batch is small, many enough that a long list takes few.
constexpr qsizetype kBatch = 256;

std::string Indent(int level)
{
    return std::string(static_cast<std::size_t>(4 * level), ' ');
}

class JsonOut {
public:
    explicit JsonOut(const Sink& sink) : out_(sink) {}

    // "key": at `level`, after the member before it.
    void Key(const char* key, int level, bool first)
    {
        out_ += first ? "\n" : ",\n";
        out_ += Indent(level) + "\"" + key + "\": ";
    }

    // A member's value, its key at `level`.
    void Value(const QJsonValue& value, int level) { Body(QJsonArray{value}, level - 1, true); }

    // Elements of an array at `level`, the array's opened already; first
    // says whether any came before them.
    void Elements(const QJsonArray& batch, int level, bool& first)
    {
        if (batch.isEmpty())
            return;
        if (!first)
            out_ += ",\n";
        first = false;
        Body(batch, level - 1, false);
    }

    // Closes an array whose key is at `level`, with elements or none.
    void Close(int level, bool empty)
    {
        out_ += empty ? Indent(level) + "]" : "\n" + Indent(level) + "]";
    }

    Pieces& Out() { return out_; }

private:
    // What QJsonDocument writes inside [ and ] for `array` (its elements
    // four blanks in), set `level` levels deeper; where it is a member's
    // one value, with no blanks before it.
    void Body(const QJsonArray& array, int level, bool inline_)
    {
        const QByteArray written = QJsonDocument(array).toJson(QJsonDocument::Indented);
        // "[\n", then the elements, then "\n]\n".
        std::string_view body(written.constData() + 2, static_cast<std::size_t>(written.size()) - 5);
        if (inline_)
            body.remove_prefix(4);
        const std::string deeper = Indent(level);
        std::string text;
        text.reserve(body.size() + body.size() / 8);
        if (!inline_)
            text += deeper;
        for (std::size_t at = 0; at < body.size();) {
            const std::size_t end = body.find('\n', at);
            if (end == std::string_view::npos) {
                text.append(body.substr(at));
                break;
            }
            text.append(body.substr(at, end + 1 - at));
            text += deeper;
            at = end + 1;
        }
        out_ += C1Escaped(text);
    }

    Pieces out_;
};

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QJsonObject ErrorObject(const lists::RowError& e)
{
    return QJsonObject{{"line", static_cast<qint64>(e.line)}, {"column", Text(e.column)}, {"message", Text(e.message)}};
}

// The rows not read, the array's key at level 1.
void Errors(JsonOut& json, const std::vector<lists::RowError>& errors)
{
    bool first = true;
    json.Out() += "[\n";
    QJsonArray batch;
    for (const lists::RowError& e : errors) {
        batch.append(ErrorObject(e));
        if (batch.size() == kBatch) {
            json.Elements(batch, 2, first);
            batch = QJsonArray();
        }
    }
    json.Elements(batch, 2, first);
    json.Close(1, first);
}

// The digital channels left out of the list, the array's key at level 1.
void LeftOutList(JsonOut& json, const std::vector<lists::LeftOut>& leftOut)
{
    bool first = true;
    json.Out() += "[\n";
    QJsonArray batch;
    for (const lists::LeftOut& c : leftOut) {
        batch.append(QJsonObject{{"line", static_cast<qint64>(c.line)}, {"name", Text(c.name)}, {"why", Text(LeftOutText(c))}});
        if (batch.size() == kBatch) {
            json.Elements(batch, 2, first);
            batch = QJsonArray();
        }
    }
    json.Elements(batch, 2, first);
    json.Close(1, first);
}

// What the list was read as, where it was an export, and the channels left
// out of it, each key only where there is something to say: "format"
// before "headline", and "left_out" and "list_note" after "if_mhz", in the
// order QJsonObject sorts them.
void Format(JsonOut& json, const lists::ChannelList& list)
{
    if (list.format.empty())
        return;
    json.Key("format", 1, false);
    json.Value(Text(list.format), 1);
}

void LeftOutAndNote(JsonOut& json, const lists::ChannelList& list)
{
    if (!list.leftOut.empty()) {
        json.Key("left_out", 1, false);
        LeftOutList(json, list.leftOut);
    }
    if (const std::string note = ListNote(list); !note.empty()) {
        json.Key("list_note", 1, false);
        json.Value(Text(note), 1);
    }
}

QJsonObject SettingsObject(const Settings& s)
{
    QJsonObject settings;
    settings[u"spacing_khz"] = SpacingText(s.spacing);
    settings[u"spacing_hz"] = SpacingHertz(s.spacing);
    settings[u"if_mhz"] = Text(MHzText(s.ifMHz, FullStopFormat()));
    settings[u"oscillator"] = SideName(s.side);
    settings[u"crystal"] = s.crystal ? QJsonValue(CrystalText(*s.crystal)) : QJsonValue();
    settings[u"advisory"] = s.crystal ? QJsonValue(Advisory(s)) : QJsonValue();
    return settings;
}

QJsonObject ChannelObject(const lists::Channel& channel, const SheetSides& c)
{
    const TFormatSettings& numbers = FullStopFormat();
    QJsonObject o;
    o[u"line"] = static_cast<qint64>(channel.line);
    o[u"name"] = Text(channel.name);
    o[u"rx_mhz"] = Text(MHzText(channel.rxMHz, numbers));
    o[u"tx_mhz"] = c.tx ? QJsonValue(Text(MHzText(*channel.txMHz, numbers))) : QJsonValue();
    o[u"rx"] = JsonOf(c.rx, numbers);
    o[u"tx"] = c.tx ? QJsonValue(JsonOf(*c.tx, numbers)) : QJsonValue();
    return o;
}

QJsonArray Crystals(const PlanRow& row)
{
    QJsonArray crystals;
    for (const char* name : CrystalTexts(row.crystals))
        crystals.append(name);
    return crystals;
}

QJsonObject SettingObject(const PlanRow& row)
{
    return {{"spacing_khz", SpacingText(row.spacing)},
            {"oscillator", SideName(row.side)},
            {"crystals", Crystals(row)}};
}

// Settings picked out of the plan's rows, the array's key at level 1.
void SettingsList(JsonOut& json, const Plan& plan, const std::vector<std::size_t>& rows)
{
    QJsonArray settings;
    for (const std::size_t i : rows)
        settings.append(SettingObject(plan.rows[i]));
    json.Value(settings, 1);
}

// One row of the plan, at level 2, with every side it refuses.
void Row(JsonOut& json, const Plan& plan, const PlanRow& row)
{
    json.Out() += Indent(2) + "{";
    json.Key("crystals", 3, true);
    json.Value(Crystals(row), 3);
    json.Key("fittable", 3, false);
    json.Value(!row.crystals.empty(), 3);
    json.Key("oscillator", 3, false);
    json.Value(SideName(row.side), 3);
    json.Key("refused", 3, false);
    json.Out() += "[\n";
    bool first = true;
    QJsonArray batch;
    for (const RefusedSide& side : row.refused) {
        batch.append(QJsonObject{{"line", static_cast<qint64>(RefusedLine(plan, side))},
                                 {"name", Text(RefusedName(plan, side))},
                                 {"side", side.rx ? "RX" : "TX"},
                                 {"reason", Text(RefusedReason(row, side))}});
        if (batch.size() == kBatch) {
            json.Elements(batch, 4, first);
            batch = QJsonArray();
        }
    }
    json.Elements(batch, 4, first);
    json.Close(3, first);
    json.Key("sides_set", 3, false);
    json.Value(static_cast<qint64>(row.approved), 3);
    json.Key("spacing_khz", 3, false);
    json.Value(SpacingText(row.spacing), 3);
    json.Out() += "\n" + Indent(2) + "}";
}

} // namespace

void WriteSheetJson(const SheetDocument& document, const Sink& sink)
{
    // Data: the same bytes in every language, notes and row errors too.
    const language::InEnglish data;
    const lists::ChannelList& list = *document.List();
    JsonOut json(sink);
    json.Out() += "{";
    json.Key("channels", 1, true);
    json.Out() += "[\n";
    bool first = true;
    QJsonArray batch;
    for (std::size_t i = 0; i < list.channels.size(); ++i) {
        batch.append(ChannelObject(list.channels[i], document.SidesAt(i)));
        if (batch.size() == kBatch) {
            json.Elements(batch, 2, first);
            batch = QJsonArray();
        }
    }
    json.Elements(batch, 2, first);
    json.Close(1, first);
    json.Key("encoding", 1, false);
    json.Value(Text(list.encoding), 1);
    json.Key("encoding_note", 1, false);
    json.Value(list.encodingGuessed ? QJsonValue(lists::kGuessedEncodingNote) : QJsonValue(), 1);
    json.Key("errors", 1, false);
    Errors(json, list.errors);
    Format(json, list);
    LeftOutAndNote(json, list);
    json.Key("settings", 1, false);
    json.Value(SettingsObject(document.Setting()), 1);
    json.Out() += "\n}\n";
    json.Out().Flush();
}

void WritePlanJson(const Plan& plan, const Sink& sink)
{
    // Data: the same bytes in every language, the headline too.
    const language::InEnglish data;
    JsonOut json(sink);
    json.Out() += "{";
    json.Key("best", 1, true);
    SettingsList(json, plan, plan.best);
    json.Key("channels", 1, false);
    json.Value(static_cast<qint64>(plan.list->channels.size()), 1);
    json.Key("encoding", 1, false);
    json.Value(Text(plan.list->encoding), 1);
    json.Key("errors", 1, false);
    Errors(json, plan.list->errors);
    json.Key("every_side", 1, false);
    json.Value(plan.everySide, 1);
    Format(json, *plan.list);
    json.Key("headline", 1, false);
    json.Out() += "[\n";
    bool first = true;
    QJsonArray batch;
    EachHeadlineLine(plan, true, [&](const std::string& line) {
        batch.append(Text(line));
        if (batch.size() == kBatch) {
            json.Elements(batch, 2, first);
            batch = QJsonArray();
        }
    });
    json.Elements(batch, 2, first);
    json.Close(1, first);
    json.Key("if_mhz", 1, false);
    json.Value(Text(MHzText(plan.ifMHz, FullStopFormat())), 1);
    LeftOutAndNote(json, *plan.list);
    json.Key("settings", 1, false);
    json.Out() += "[\n";
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        if (i != 0)
            json.Out() += ",\n";
        Row(json, plan, plan.rows[i]);
    }
    json.Close(1, plan.rows.empty());
    json.Key("sides", 1, false);
    json.Value(static_cast<qint64>(plan.sides), 1);
    json.Key("unfittable", 1, false);
    SettingsList(json, plan, plan.unfittable);
    json.Out() += "\n}\n";
    json.Out().Flush();
}

std::string SheetJson(const SheetData& data)
{
    return Written(WriteSheetJson, DocumentOf(data));
}

std::string PlanJson(const Plan& plan)
{
    return Written(WritePlanJson, plan);
}

} // namespace vexlo::sheets
