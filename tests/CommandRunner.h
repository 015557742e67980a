// SPDX-License-Identifier: MIT
//
// Runs vexlo-links as a separate process, as a script would, and parses what
// it wrote: JSON with Qt, CSV with libcsv.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <csv.h>

struct CommandResult {
    int status = -1;
    QString out;
    QString err;

    QJsonObject Json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// Runs the command to completion; a hung command fails the test instead of
// holding it. The wait allows for a 100 000-channel sheet on the sanitized
// build with software extended precision, which takes half a minute.
inline CommandResult RunCommandIn(const QStringList& arguments, const QProcessEnvironment& environment,
                                  const QByteArray& input = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VEXLO_LINKS), arguments);
    process.write(input);
    process.closeWriteChannel();
    CommandResult result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        qWarning("vexlo-links %s did not finish", qPrintable(arguments.join(u' ')));
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

inline CommandResult RunCommand(const QStringList& arguments, const QString& locale = QStringLiteral("de_DE.UTF-8"),
                                const QByteArray& input = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A comma locale shows that numbers are read with a full stop whatever
    // the user's regional settings. Its messages stay English, as these
    // tests read them: the other languages are test_command_language's.
    for (const QString& name : environment.keys())
        if (name.startsWith(u"LC_") || name == u"LANGUAGE")
            environment.remove(name);
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C.UTF-8"));
    return RunCommandIn(arguments, environment, input);
}

// "line|column|message" for each row a sheet's JSON reports not read.
inline QStringList Errors(const QJsonObject& sheet)
{
    QStringList errors;
    for (const QJsonValue& e : sheet["errors"].toArray())
        errors << QStringLiteral("%1|%2|%3").arg(e["line"].toInt()).arg(e["column"].toString(), e["message"].toString());
    return errors;
}

// RFC 4180 text back into rows of fields.
inline QList<QStringList> ParseCsv(const QByteArray& text)
{
    struct Rows {
        QList<QStringList> rows;
        QStringList row;
    } rows;
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    const auto field = [](void* data, size_t size, void* rowsPointer) {
        static_cast<Rows*>(rowsPointer)->row << QString::fromUtf8(static_cast<const char*>(data), qsizetype(size));
    };
    const auto end = [](int, void* rowsPointer) {
        auto* r = static_cast<Rows*>(rowsPointer);
        r->rows << r->row;
        r->row.clear();
    };
    const size_t parsed = csv_parse(&parser, text.constData(), size_t(text.size()), field, end, &rows);
    const bool whole = parsed == size_t(text.size()) && csv_fini(&parser, field, end, &rows) == 0;
    csv_free(&parser);
    if (!whole)
        qWarning("not RFC 4180 text");
    return whole ? rows.rows : QList<QStringList>{};
}
