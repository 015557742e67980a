// SPDX-License-Identifier: MIT
#include "JsonReport.h"

#include "ReportFields.h"

#include <QJsonArray>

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

QJsonObject JsonOf(const Explanation& e, const std::optional<BoardChanges>& changes, Side board,
                   const TFormatSettings& numbers)
{
    std::vector<Field> fields = FieldsOf(e, numbers);
    for (Field& field : FieldsOf(changes, board))
        fields.push_back(std::move(field));
    return JsonObject(fields);
}

QJsonObject JsonOf(const Decoded& d, const Settings& settings, const TFormatSettings& numbers)
{
    return JsonObject(FieldsOf(d, settings, numbers));
}

} // namespace vexlo::reports
