// SPDX-License-Identifier: MIT
#include "JsonReport.h"

#include "ReportFields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vexlo::cli {

namespace {

// Builds JSON by two routes. An explanation or a decoded board becomes a list of fields through
// FieldsOf, which JsonObject turns into an object by way of JsonValue. SheetJson assembles a whole
// sheet from its settings, its channels with an explanation object for each side, and its row
// errors, and returns it as indented text. Its MHz figures go in as strings from MHzText, and
// absent values as null, so that their keys stay present.
QJsonValue JsonValue(const FieldValue& value)
{
    struct {
        QJsonValue operator()(std::monostate) const { return {}; }
        QJsonValue operator()(bool b) const { return b; }
        // std::int64_t is long on some platforms while qint64 is long long; the conversion settles
        // on one QJsonValue constructor where a plain long would be ambiguous.
        QJsonValue operator()(std::int64_t n) const { return qint64{n}; }
        QJsonValue operator()(const std::string& text) const { return QString::fromStdString(text); }
        QJsonValue operator()(const std::vector<std::string>& texts) const
        {
            QJsonArray array;
            for (const std::string& text : texts)
                array.append(QString::fromStdString(text));
            return array;
        }
    } visitor;
    return std::visit(visitor, value);
}

QJsonObject JsonObject(const std::vector<Field>& fields)
{
    QJsonObject o;
    // A key that occurs twice keeps its last value. QJsonObject sorts its keys, so the order of
    // the fields does not show in the output.
    for (const Field& field : fields)
        o[QLatin1String(field.key)] = JsonValue(field.value);
    return o;
}

} // namespace

QJsonObject JsonOf(const Explanation& e)
{
    return JsonObject(FieldsOf(e));
}

QJsonObject JsonOf(const Decoded& d, const Settings& settings)
{
    return JsonObject(FieldsOf(d, settings));
}

std::string SheetJson(const SheetData& data)
{
    const Settings& s = data.settings;
    QJsonObject settings;
    settings[u"spacing_khz"] = kSpacingItems[s.spacingIndex].text;
    settings[u"spacing_hz"] = SpacingHertz(s.spacingIndex);
    settings[u"if_mhz"] = QString::fromStdString(MHzText(s.ifMHz));
    settings[u"oscillator"] = SideName(s.oscillatorIndex);
    settings[u"crystal"] = s.crystalIndex ? QJsonValue(kCrystalItems[*s.crystalIndex].text) : QJsonValue();
    // Advice needs a chosen crystal, so without one this key is null just as the crystal is.
    settings[u"advisory"] = s.crystalIndex ? QJsonValue(Advisory(s)) : QJsonValue();

    QJsonArray channels;
    for (const Channel& channel : data.channels) {
        const SheetSides c = SidesOf(data.settings, channel);
        QJsonObject o;
        o[u"line"] = channel.line;
        o[u"name"] = QString::fromStdString(channel.name);
        o[u"rx_mhz"] = QString::fromStdString(MHzText(channel.rxMHz));
        // Testing c.tx also guards channel.txMHz: this relies on SidesOf giving a TX side only to
        // a channel that has a TX frequency.
        o[u"tx_mhz"] = c.tx ? QJsonValue(QString::fromStdString(MHzText(*channel.txMHz))) : QJsonValue();
        o[u"rx"] = JsonOf(c.rx);
        o[u"tx"] = c.tx ? QJsonValue(JsonOf(*c.tx)) : QJsonValue();
        channels.append(o);
    }
    QJsonArray errors;
    for (const RowError& e : data.errors) {
        errors.append(QJsonObject{{"line", e.line},
                                  {"column", QString::fromStdString(e.column)},
                                  {"message", QString::fromStdString(e.message)}});
    }
    const QJsonObject sheet{{"settings", settings},
                            {"encoding", QString::fromStdString(data.encoding)},
                            {"encoding_note", data.encodingGuessed ? QJsonValue(QString::fromStdString(EncodingNote(data)))
                                                                   : QJsonValue()},
                            {"channels", channels},
                            {"errors", errors}};
    return QJsonDocument(sheet).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace vexlo::cli
