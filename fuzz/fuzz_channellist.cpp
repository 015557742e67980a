// SPDX-License-Identifier: MIT
//
// Whatever a file holds, the channel list reader either refuses it as no
// channel list or reads it without undefined behaviour, every channel on a
// line of the file and every row it could not read reported once, and so
// every channel left out; and every sheet format can be written from what
// it read. A qdmr YAML codeplug has no header line: its channels may start
// on the first; and read in parts side by side, it reads as read at once.
#include "QdmrCodeplug.h"
#include "SheetFile.h"
#include "YamlLines.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vexlo::lists;
using namespace vexlo::sheets;

namespace {

// All a codeplug's reading says, as one text.
std::string Read(std::string_view text, const CodeplugParts& parts)
{
    std::string said;
    try {
        const ChannelList list = ReadQdmrCodeplug(text, parts);
        for (const Channel& c : list.channels)
            said += "C" + std::to_string(c.line) + c.name + std::to_string(c.rxMHz) +
                    (c.txMHz ? std::to_string(*c.txMHz) : "-") + "\n";
        for (const RowError& e : list.errors)
            said += "E" + std::to_string(e.line) + e.column + e.message + "\n";
        for (const LeftOut& l : list.leftOut)
            said += "L" + std::to_string(l.line) + l.name + l.why + "\n";
    } catch (const NotAChannelList& e) {
        said = std::string("refused: ") + e.what();
    }
    return said;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (yaml::LooksLikeYaml(text) && Read(text, {.most = 3, .leastBytes = 1}) != Read(text, {.most = 1})) {
        std::fprintf(stderr, "read in parts, the codeplug reads otherwise than at once\n");
        std::abort();
    }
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
