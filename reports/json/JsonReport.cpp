// SPDX-License-Identifier: MIT
#include "JsonReport.h"

#include "ReportFields.h"

#include <QJsonArray>

#include <cstdio>

namespace vexlo::reports {

namespace {

QJsonValue JsonValue(const FieldValue& value)
{
    struct {
        QJsonValue operator()(std::monostate) const { return {}; }
        QJsonValue operator()(bool b) const { return b; }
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
    for (const Field& field : fields)
        o[QLatin1String(field.key)] = JsonValue(field.value);
    return o;
}

} // namespace

QJsonObject JsonOf(const Explanation& e, const TFormatSettings& numbers)
{
    return JsonObject(FieldsOf(e, numbers));
}

QJsonObject JsonOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers)
{
    return JsonObject(FieldsOf(d, settings, numbers));
}

std::string JsonText(const QJsonObject& object, QJsonDocument::JsonFormat format)
{
    const QByteArray written = QJsonDocument(object).toJson(format);
    std::string out;
    out.reserve(static_cast<std::size_t>(written.size()));
    // UTF-8 writes U+0080..U+009F as 0xC2 and a byte 0x80..0x9F, and 0xC2
    // starts nothing else: outside a text the JSON is ASCII.
    for (qsizetype i = 0; i < written.size(); ++i) {
        const auto byte = static_cast<unsigned char>(written[i]);
        const auto next = i + 1 < written.size() ? static_cast<unsigned char>(written[i + 1]) : 0u;
        if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", next);
            out += code;
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

} // namespace vexlo::reports
