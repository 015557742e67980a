// SPDX-License-Identifier: MIT
#include "Sheet.h"

#include "Arguments.h"
#include "Commands.h"
#include "PlanJson.h"
#include "Terminal.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vexlo::cli {

using reports::TerminalText;

namespace {

// Opens FILE by exactly its bytes, which need not be UTF-8; "-" is
// standard input.
bool Open(QFile& in, const std::string& file)
{
    if (file == "-")
        return in.open(stdin, QIODevice::ReadOnly);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw lists::NotAChannelList(std::string("cannot be read: ") + std::strerror(errno));
    return in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

QByteArray ReadAll(const std::string& file)
{
    QFile in;
    const bool opened = Open(in, file);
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

// The whole sheet or none of it: a reader never finds half a sheet.
void WriteAll(const std::string& output, const std::string& text)
{
    WriteTo(output.empty() ? "-" : output, text);
}

// What the list's reading said, on standard error beside every format:
// the CSV has no room for a note among its rows.
void SayHowItWasRead(const std::string& file, const sheets::SheetData& data)
{
    const std::string source = FileName(file);
    if (data.encodingGuessed)
        std::fprintf(stderr, "vexlo-links: %s: %s\n", TerminalText(source).c_str(), sheets::EncodingNote(data).c_str());
    for (const lists::RowError& e : data.errors)
        std::fprintf(stderr, "vexlo-links: %s:%lld: %s: %s\n", TerminalText(source).c_str(), static_cast<long long>(e.line),
                     TerminalText(e.column).c_str(), TerminalText(e.message).c_str());
    if (const std::string note = sheets::ListNote(data); !note.empty())
        std::fprintf(stderr, "vexlo-links: %s: %s\n", TerminalText(source).c_str(), TerminalText(note).c_str());
    for (const lists::LeftOut& c : data.leftOut)
        std::fprintf(stderr, "vexlo-links: %s:%lld: %s: %s\n", TerminalText(source).c_str(), static_cast<long long>(c.line),
                     TerminalText(c.name).c_str(), sheets::LeftOutText(c).c_str());
}

} // namespace

int Sheet(const std::string& file, const Settings& settings, SheetFormat format, const std::string& output)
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

int PlanList(const std::string& file, double ifMHz, PlanFormat format, const std::string& output)
{
    const QByteArray text = ReadAll(file);
    const sheets::Plan plan =
        sheets::PlanOf(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), ifMHz);
    const std::string source = FileName(file);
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
