// SPDX-License-Identifier: MIT
#include "Sheet.h"

#include "Commands.h"
#include "JsonReport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

namespace vexlo::cli {

namespace {

QByteArray ReadAll(const QString& file)
{
    QFile in(file);
    const bool opened = file == u"-" ? in.open(stdin, QIODevice::ReadOnly) : in.open(QIODevice::ReadOnly);
    if (!opened)
        throw NotAChannelList("cannot be read: " + in.errorString().toStdString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw NotAChannelList("cannot be read: " + in.errorString().toStdString());
    return bytes;
}

void WriteAll(const QString& output, const std::string& text)
{
    if (output.isEmpty() || output == u"-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return;
    }
    // The whole sheet or none of it: a reader never finds half a sheet.
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !out.commit())
        throw UsageError("cannot write " + output.toStdString() + ": " + out.errorString().toStdString());
}

} // namespace

int Sheet(const QString& file, const Settings& settings, SheetFormat format, const QString& output)
{
    const QByteArray text = ReadAll(file);
    const SheetData data =
        BuildSheet(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), settings);
    const bool refused = AnySideRefused(data);
    using Writer = std::string (*)(const SheetData&);
    constexpr Writer kWriters[] = {SheetText, SheetCsv, SheetJson, SheetHtml}; // by SheetFormat
    WriteAll(output, kWriters[static_cast<int>(format)](data));
    const std::string source = file == u"-" ? "standard input" : file.toStdString();
    // Said beside every format, the CSV sheet included, which has no room
    // for a note among its rows.
    if (data.encodingGuessed)
        std::fprintf(stderr, "vexlo-links: %s: %s\n", TerminalText(source).c_str(), EncodingNote(data).c_str());
    for (const RowError& e : data.errors)
        std::fprintf(stderr, "vexlo-links: %s:%d: %s: %s\n", TerminalText(source).c_str(), e.line,
                     TerminalText(e.column).c_str(), TerminalText(e.message).c_str());
    if (!data.errors.empty())
        return kUsage;
    return refused ? kRefused : kApproved;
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
    settings[u"advisory"] = s.crystalIndex ? QJsonValue(Advisory(s)) : QJsonValue();

    QJsonArray channels;
    for (const Channel& channel : data.channels) {
        const SheetSides c = SidesOf(data.settings, channel);
        QJsonObject o;
        o[u"line"] = channel.line;
        o[u"name"] = QString::fromStdString(channel.name);
        o[u"rx_mhz"] = QString::fromStdString(MHzText(channel.rxMHz));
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
