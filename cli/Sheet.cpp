// SPDX-License-Identifier: MIT
#include "Sheet.h"

#include "Commands.h"
#include "PlanJson.h"
#include "Terminal.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

namespace vexlo::cli {

using reports::TerminalText;

namespace {

QByteArray ReadAll(const QString& file)
{
    QFile in(file);
    const bool opened = file == u"-" ? in.open(stdin, QIODevice::ReadOnly) : in.open(QIODevice::ReadOnly);
    if (!opened)
        throw lists::NotAChannelList("cannot be read: " + in.errorString().toStdString());
    // Read a part at a time up to one byte past the limit, and never more:
    // a file known to be larger is refused unread, and an endless one
    // (a device, a pipe) once it passes the limit.
    constexpr auto kLimit = static_cast<qint64>(lists::kMaxListBytes);
    if (!in.isSequential() && in.size() > kLimit)
        throw lists::NotAChannelList(lists::TooManyBytes());
    QByteArray bytes;
    constexpr qint64 kPart = qint64{1} << 20;
    while (bytes.size() <= kLimit) {
        const qint64 had = bytes.size();
        bytes.resize(had + kPart);
        const qint64 got = in.read(bytes.data() + had, kPart);
        bytes.resize(had + std::max<qint64>(got, 0));
        if (got <= 0)
            break;
    }
    if (in.error() != QFileDevice::NoError)
        throw lists::NotAChannelList("cannot be read: " + in.errorString().toStdString());
    if (bytes.size() > kLimit)
        throw lists::NotAChannelList(lists::TooManyBytes());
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

// What the list's reading said, on standard error beside every format:
// the CSV has no room for a note among its rows.
void SayHowItWasRead(const QString& file, const sheets::SheetData& data)
{
    const std::string source = file == u"-" ? "standard input" : file.toStdString();
    if (data.encodingGuessed)
        std::fprintf(stderr, "vexlo-links: %s: %s\n", TerminalText(source).c_str(), sheets::EncodingNote(data).c_str());
    for (const lists::RowError& e : data.errors)
        std::fprintf(stderr, "vexlo-links: %s:%lld: %s: %s\n", TerminalText(source).c_str(), static_cast<long long>(e.line),
                     TerminalText(e.column).c_str(), TerminalText(e.message).c_str());
}

} // namespace

int Sheet(const QString& file, const Settings& settings, SheetFormat format, const QString& output)
{
    const QByteArray text = ReadAll(file);
    const sheets::SheetData data =
        sheets::BuildSheet(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), settings);
    const bool refused = sheets::AnySideRefused(data);
    WriteAll(output, sheets::SheetBytes(data, format));
    SayHowItWasRead(file, data);
    if (!data.errors.empty())
        return kUsage;
    return refused || data.channels.empty() ? kRefused : kApproved;
}

int PlanList(const QString& file, double ifMHz, PlanFormat format, const QString& output)
{
    const QByteArray text = ReadAll(file);
    const sheets::Plan plan =
        sheets::PlanOf(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), ifMHz);
    const std::string source = file == u"-" ? "standard input" : file.toStdString();
    switch (format) {
    case PlanFormat::Text:
        WriteAll(output, sheets::PlanText(plan, source));
        break;
    case PlanFormat::Csv:
        WriteAll(output, sheets::PlanCsv(plan));
        break;
    case PlanFormat::Json:
        WriteAll(output, sheets::PlanJson(plan));
        break;
    }
    SayHowItWasRead(file, plan.list);
    if (!plan.list.errors.empty())
        return kUsage;
    return plan.everySide ? kApproved : kRefused;
}

} // namespace vexlo::cli
