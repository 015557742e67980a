// SPDX-License-Identifier: MIT
#include "JsonReport.h"

#include "Language.h"
#include "ReportFields.h"

#include <QJsonArray>

#include <cstdio>
#include <string_view>

namespace vexlo::reports {

namespace {

// Turns the fields that FieldsOf lists for an explanation or a decoded board into one JSON object.
// Both JsonOf overloads hand their list to JsonObject, which calls JsonValue on each field;
// std::visit there picks the overload for the type held, and an empty field becomes JSON null, its
// key kept.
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
    // QJsonObject orders its keys itself, so the order of the fields is not kept.
    for (const Field& field : fields)
        o[QLatin1String(field.key)] = JsonValue(field.value);
    return o;
}

} // namespace

QJsonObject JsonOf(const Explanation& e, const TFormatSettings& numbers)
{
    // Data: every text in it English, in every language.
    const language::InEnglish data;
    return JsonObject(FieldsOf(e, numbers));
}

QJsonObject JsonOf(const Explanation& e, const std::optional<BoardChanges>& changes, Side board,
                   const TFormatSettings& numbers)
{
    // Data: every text in it English, in every language.
    const language::InEnglish data;
    std::vector<Field> fields = FieldsOf(e, numbers);
    for (Field& field : FieldsOf(changes, board))
        fields.push_back(std::move(field));
    return JsonObject(fields);
}

QJsonObject JsonOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers)
{
    // Data: every text in it English, in every language.
    const language::InEnglish data;
    return JsonObject(FieldsOf(d, settings, numbers));
}

std::string JsonText(const QJsonObject& object, QJsonDocument::JsonFormat format)
{
    const QByteArray written = QJsonDocument(object).toJson(format);
    return C1Escaped(std::string_view(written.constData(), static_cast<std::size_t>(written.size())));
}

std::string C1Escaped(std::string_view json)
{
    std::string out;
    out.reserve(json.size());
    // UTF-8 writes U+0080..U+009F as 0xC2 and a byte 0x80..0x9F, and 0xC2
    // starts nothing else: outside a text the JSON is ASCII. Copied a run
    // at a time up to each 0xC2, which most JSON has none of.
    std::size_t from = 0;
    for (std::size_t at = json.find('\xc2'); at != std::string_view::npos; at = json.find('\xc2', at + 1)) {
        const auto next = at + 1 < json.size() ? static_cast<unsigned char>(json[at + 1]) : 0u;
        if (next < 0x80 || next > 0x9f)
            continue;
        out.append(json.substr(from, at - from));
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04x", next);
        out += code;
        from = at + 2;
    }
    out.append(json.substr(from));
    return out;
}

} // namespace vexlo::reports
