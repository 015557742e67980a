// SPDX-License-Identifier: MIT
//
// A codeplug's long channels: list read in parts side by side. A part is
// cut where a line begins an entry of the list (YamlLines.h) and read by
// yaml-cpp as a list of its own; the rest of the codeplug, without the
// list's lines, is read beside them, to hold that nothing but the list was
// left to the parts. Where any of that does not read, the text is read
// again at once, so that what is said of a damaged codeplug is as ever.
#include "QdmrCodeplug.h"

#include "Language.h"
#include "QdmrParts.h"
#include "YamlLines.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vexlo::lists {

// The page has one thread: it reads every codeplug at once.
#ifndef __EMSCRIPTEN__
namespace {

using codeplug::ListAt;

constexpr std::size_t kPartsEach = 8;

// The codeplug with the list's lines taken out reads as one whose
// channels: is empty.
bool RestIsNoList(std::string_view text, const yaml::ListParts& cut) noexcept
{
    try {
        const std::string rest = std::string(text.substr(0, cut.starts.front().at)) + std::string(text.substr(cut.end));
        const ChannelList list = codeplug::Whole(rest);
        return list.channels.empty() && list.errors.empty() && list.leftOut.empty();
    } catch (...) {
        return false;
    }
}

std::optional<ChannelList> InParts(std::string_view text, ListAt at, const CodeplugParts& parts)
{
    // Some parts for each thread, taken in turn as each is done, so that a
    // processor that happens to be slower takes fewer.
    const yaml::ListParts cut = yaml::CutList(text, at.line, at.column, parts.most * kPartsEach, parts.leastBytes);
    const std::size_t count = cut.starts.size();
    if (count < 2)
        return std::nullopt;
    // The parts speak as this thread does: English for a data file.
    const bool english = &language::Current() == &language::English();
    std::vector<std::optional<ChannelList>> read(count);
    std::atomic<std::size_t> next{0};
    const auto readParts = [&] {
        std::optional<language::InEnglish> scope;
        if (english)
            scope.emplace();
        for (std::size_t i = next++; i < count; i = next++) {
            const std::size_t end = i + 1 < count ? cut.starts[i + 1].at : cut.end;
            read[i] = codeplug::Part(text.substr(cut.starts[i].at, end - cut.starts[i].at), {cut.starts[i].line, at.column});
        }
    };
    bool rest = false;
    {
        std::vector<std::jthread> beside;
        for (std::size_t i = 1; i < std::min(parts.most, count); ++i)
            beside.emplace_back(readParts);
        rest = RestIsNoList(text, cut);
        readParts();
    }
    if (!rest || std::any_of(read.begin(), read.end(), [](const auto& part) { return !part; }))
        return std::nullopt;
    ChannelList list = std::move(*read.front());
    for (std::size_t i = 1; i < count; ++i) {
        ChannelList& part = *read[i];
        std::move(part.channels.begin(), part.channels.end(), std::back_inserter(list.channels));
        std::move(part.errors.begin(), part.errors.end(), std::back_inserter(list.errors));
        std::move(part.leftOut.begin(), part.leftOut.end(), std::back_inserter(list.leftOut));
    }
    // Too many: read at once, it says so where the limit is passed.
    if (list.channels.size() + list.errors.size() + list.leftOut.size() > kMaxChannels)
        return std::nullopt;
    list.format = "a qdmr codeplug";
    return list;
}

} // namespace
#endif

CodeplugParts CodeplugParts::OfThisMachine()
{
#ifdef __EMSCRIPTEN__
    return {.most = 1};
#else
    return {.most = std::max<std::size_t>(1, std::thread::hardware_concurrency())};
#endif
}

ChannelList ReadQdmrCodeplug(std::string_view text, [[maybe_unused]] const CodeplugParts& parts)
{
#ifndef __EMSCRIPTEN__
    if (parts.most > 1 && text.size() >= 2 * parts.leastBytes) {
        try {
            // Read whole already, where there is no list to read in parts.
            return codeplug::UntilList(text);
        } catch (const ListAt& at) {
            if (auto read = InParts(text, at, parts))
                return std::move(*read);
        }
    }
#endif
    return codeplug::Whole(text);
}

} // namespace vexlo::lists
