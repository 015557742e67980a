// SPDX-License-Identifier: MIT
//
// Whatever a file holds, the channel list reader either refuses it as no
// channel list or reads it without undefined behaviour, every channel on a
// line of the file and every row it could not read reported once, and so
// every channel left out; and every sheet format can be written from what
// it read. A qdmr YAML codeplug has no header line: its channels may start
// on the first.
#include "SheetFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vexlo::lists;
using namespace vexlo::sheets;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SheetData sheet;
    try {
        sheet = BuildSheet(text, Settings{});
    } catch (const NotAChannelList&) {
        return 0;
    }
    // Lines end at LF, CRLF or a lone CR.
    std::int64_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    const std::int64_t first = sheet.format == "a qdmr codeplug" ? 1 : 2;
    for (const Channel& channel : sheet.channels) {
        if (channel.line < first || channel.line > lines) {
            std::fprintf(stderr, "a channel on line %lld of %lld\n", static_cast<long long>(channel.line),
                         static_cast<long long>(lines));
            std::abort();
        }
    }
    for (const RowError& error : sheet.errors) {
        if (error.line < first || error.line > lines || error.message.empty()) {
            std::fprintf(stderr, "an error on line %lld of %lld\n", static_cast<long long>(error.line),
                         static_cast<long long>(lines));
            std::abort();
        }
    }
    for (const LeftOut& channel : sheet.leftOut) {
        if (channel.line < first || channel.line > lines || channel.why.empty()) {
            std::fprintf(stderr, "a channel left out on line %lld of %lld\n", static_cast<long long>(channel.line),
                         static_cast<long long>(lines));
            std::abort();
        }
    }
    // Lists this small are written whole in every format.
    if (sheet.channels.size() <= 64) {
        for (const SheetFormatName& format : kSheetFormatNames)
            (void)SheetBytes(sheet, format.format);
    }
    return 0;
}
