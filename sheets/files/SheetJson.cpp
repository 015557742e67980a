// SPDX-License-Identifier: MIT
#include "SheetJson.h"

#include "JsonReport.h"
#include "Words.h"

#include <QJsonArray>

namespace vexlo::sheets {

using namespace reports;

QJsonArray LeftOutJson(const std::vector<lists::LeftOut>& leftOut)
{
    QJsonArray out;
    for (const lists::LeftOut& c : leftOut)
        out.append(QJsonObject{{"line", static_cast<qint64>(c.line)},
                               {"name", QString::fromStdString(c.name)},
                               {"why", QString::fromStdString(LeftOutText(c))}});
    return out;
}

std::string SheetJson(const SheetData& data)
{
    const TFormatSettings& numbers = FullStopFormat();
    const Settings& s = data.settings;
    QJsonObject settings;
    settings[u"spacing_khz"] = kSpacingItems[s.spacingIndex].text;
    settings[u"spacing_hz"] = SpacingHertz(s.spacingIndex);
    settings[u"if_mhz"] = QString::fromStdString(MHzText(s.ifMHz, numbers));
    settings[u"oscillator"] = SideName(s.oscillatorIndex);
    settings[u"crystal"] = s.crystalIndex ? QJsonValue(kCrystalItems[*s.crystalIndex].text) : QJsonValue();
    settings[u"advisory"] = s.crystalIndex ? QJsonValue(Advisory(s)) : QJsonValue();

    QJsonArray channels;
    for (const lists::Channel& channel : data.channels) {
        const SheetSides c = SidesOf(data.settings, channel);
        QJsonObject o;
        o[u"line"] = static_cast<qint64>(channel.line);
        o[u"name"] = QString::fromStdString(channel.name);
        o[u"rx_mhz"] = QString::fromStdString(MHzText(channel.rxMHz, numbers));
        o[u"tx_mhz"] = c.tx ? QJsonValue(QString::fromStdString(MHzText(*channel.txMHz, numbers))) : QJsonValue();
        o[u"rx"] = JsonOf(c.rx, numbers);
        o[u"tx"] = c.tx ? QJsonValue(JsonOf(*c.tx, numbers)) : QJsonValue();
        channels.append(o);
    }
    QJsonArray errors;
    for (const lists::RowError& e : data.errors) {
        errors.append(QJsonObject{{"line", static_cast<qint64>(e.line)},
                                  {"column", QString::fromStdString(e.column)},
                                  {"message", QString::fromStdString(e.message)}});
    }
    QJsonObject sheet{{"settings", settings},
                            {"encoding", QString::fromStdString(data.encoding)},
                            {"encoding_note", data.encodingGuessed ? QJsonValue(QString::fromStdString(EncodingNote(data)))
                                                                   : QJsonValue()},
                            {"channels", channels},
                            {"errors", errors}};
    if (const std::string note = ListNote(data); !note.empty())
        sheet[u"list_note"] = QString::fromStdString(note);
    if (!data.format.empty())
        sheet[u"format"] = QString::fromStdString(data.format);
    if (!data.leftOut.empty())
        sheet[u"left_out"] = LeftOutJson(data.leftOut);
    return JsonText(sheet);
}

} // namespace vexlo::sheets
