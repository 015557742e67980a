// SPDX-License-Identifier: MIT
#include "Sheet.h"

#include "Arguments.h"
#include "Commands.h"
#include "Language.h"
#include "ListText.h"
#include "SheetDocument.h"
#include "Terminal.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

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
        // TRANSLATORS: after "FILE: not a channel list: "; %1 is the system's reason.
        throw lists::NotAChannelList(language::Fill(language::Tr("cannot be read: %1"), {std::strerror(errno)}));
    return in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

QByteArray ReadAll(const std::string& file)
{
    QFile in;
    const bool opened = Open(in, file);
    if (!opened)
        throw lists::NotAChannelList(language::Fill(language::Tr("cannot be read: %1"), {in.errorString().toStdString()}));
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
        throw lists::NotAChannelList(language::Fill(language::Tr("cannot be read: %1"), {in.errorString().toStdString()}));
    if (bytes.size() > kLimit)
        throw lists::NotAChannelList(lists::TooManyBytes());
    return bytes;
}

// The whole sheet or none of it: a reader never finds half a sheet.
void WriteAll(const std::string& output, const std::function<void(const sheets::Sink&)>& write)
{
    WriteTo(output.empty() ? "-" : output, write);
}

// What the list's reading said, on standard error beside every format:
// the CSV has no room for a note among its rows.
template <typename List>
void SayHowItWasRead(const std::string& file, const List& data)
{
    const std::string source = TerminalText(FileName(file));
    if (data.encodingGuessed)
        std::fprintf(stderr, "vexlo-links: %s: %s\n", source.c_str(), lists::GuessedEncodingNote().c_str());
    // As a compiler says where: "vexlo-links: FILE:LINE: column: message".
    const std::string where = "vexlo-links: " + source + ":";
    const sheets::RowErrorStyle style{.words = sheets::RowWords::Place, .line = where, .after = ": ", .column = TerminalText, .message = TerminalText};
    for (const lists::RowError& e : data.errors)
        std::fprintf(stderr, "%s\n", sheets::RowErrorText(e, style).c_str());
    if (const std::string note = sheets::ListNote(data); !note.empty())
        std::fprintf(stderr, "vexlo-links: %s: %s\n", source.c_str(), TerminalText(note).c_str());
    for (const lists::LeftOut& c : data.leftOut)
        std::fprintf(stderr, "%s\n", sheets::LeftOutLine(c, style).c_str());
}

} // namespace

int Sheet(const std::string& file, const Settings& settings, SheetFormat format, const std::string& output)
{
    const sheets::SheetDocument document = [&] {
        const QByteArray text = ReadAll(file);
        return sheets::DocumentOf(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), settings);
    }();
    const bool refused = document.AnySideRefused();
    WriteAll(output, [&](const sheets::Sink& sink) {
        // CSV and JSON are data: English, with the full stop, in every
        // language; text and HTML are for people, in the user's LC_NUMERIC.
        std::optional<language::InEnglish> data;
        if (format == SheetFormat::Csv || format == SheetFormat::Json)
            data.emplace();
        sheets::WriteSheet(document, format, sink, data ? sheets::HumanOptions{} : sheets::HumanOptions{TextNumbers()});
    });
    SayHowItWasRead(file, *document.List());
    if (!document.Errors().empty())
        return kUsage;
    return refused || document.Cards() == 0 ? kRefused : kApproved;
}

int PlanList(const std::string& file, double ifMHz, PlanFormat format, const std::string& output)
{
    const sheets::Plan plan = [&] {
        const QByteArray text = ReadAll(file);
        return sheets::PlanOf(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), ifMHz);
    }();
    const std::string source = FileName(file);
    WriteAll(output, [&](const sheets::Sink& sink) {
        std::optional<language::InEnglish> data;
        if (format != PlanFormat::Text)
            data.emplace();
        sheets::WritePlan(plan, format, source, sink, data ? sheets::HumanOptions{} : sheets::HumanOptions{TextNumbers()});
    });
    SayHowItWasRead(file, *plan.list);
    if (!plan.list->errors.empty())
        return kUsage;
    return plan.everySide ? kApproved : kRefused;
}

} // namespace vexlo::cli
