// SPDX-License-Identifier: MIT
#include "Arguments.h"

#include "Language.h"
#include "Utf8.h"

namespace vexlo::cli {

namespace {

constexpr char16_t kEscapeBase = 0xDC80; // U+DC80 + byte, for 0x80..0xFF
constexpr qsizetype kQuotedCharacters = 60;
// A path longer than this opens nothing; a message shows no more of one.
constexpr qsizetype kNameCharacters = 4096;

} // namespace

QString ArgumentText(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = lists::Utf8Length(bytes, at);
        if (length == 0) {
            text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at]) - 0x80));
            ++at;
            continue;
        }
        // Decoded here rather than by QString::fromUtf8, which drops a
        // byte-order mark at the start of what it is given: a U+FEFF in an
        // argument is part of what was typed.
        char32_t code = length == 1 ? static_cast<unsigned char>(bytes[at])
                                    : static_cast<unsigned char>(bytes[at]) & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(bytes[at + k]) & 0x3F);
        text += QStringView(QChar::fromUcs4(code));
        at += length;
    }
    return text;
}

std::string ArgumentBytes(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    qsizetype from = 0; // the start of the run of ordinary text not yet added
    const auto addRun = [&](qsizetype to) {
        bytes += QStringView(text).sliced(from, to - from).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const bool paired = QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (paired) {
            ++i;
            continue;
        }
        if (unit >= kEscapeBase && unit <= kEscapeBase + 0x7F) {
            addRun(i);
            bytes += static_cast<char>(0x80 + (unit - kEscapeBase));
            from = i + 1;
        }
    }
    addRun(text.size());
    return bytes;
}

std::string Cut(const QString& text, qsizetype characters)
{
    qsizetype end = 0;
    for (qsizetype counted = 0; end < text.size() && counted < characters; ++counted)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    if (end == text.size())
        return ArgumentBytes(text);
    return ArgumentBytes(text.first(end)) + "\u2026";
}

std::string Quoted(const QString& text)
{
    return "'" + Cut(text, kQuotedCharacters) + "'";
}

std::string FileName(std::string_view bytes)
{
    // TRANSLATORS: where a file's name is said, for - (a file read from standard input).
    return bytes == "-" ? language::Tr("standard input") : Cut(ArgumentText(bytes), kNameCharacters);
}

} // namespace vexlo::cli
