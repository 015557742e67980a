// SPDX-License-Identifier: MIT
#include "QdmrCodeplug.h"

#include "Language.h"
#include "ListRows.h"
#include "NumberTexts.h"
#include "QdmrParts.h"
#include "Utf8.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <istream>
#include <optional>
#include <streambuf>
#include <vector>

namespace vexlo::lists {

using language::Fill;
using language::Tr;
using codeplug::ListAt;
using reading::Said;

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The text as a stream, for yaml-cpp's parser, without a copy.
struct ViewBuffer : std::streambuf {
    explicit ViewBuffer(std::string_view text)
    {
        char* at = const_cast<char*>(text.data());
        setg(at, at, at + text.size());
    }
};

struct Field {
    std::int64_t line = 0;
    std::optional<std::string> text; // none where the value is no scalar
};

// One entry of channels:, as its events come.
struct Entry {
    std::int64_t line = 0;
    std::string kind; // analog or digital
    std::optional<Field> name, rx, tx, rxOnly;
};

// A frequency as qdmr writes one: a number in MHz, or a string with its
// unit ("145.6 MHz"), rounded to the nearest hertz, so that the binary
// fraction 145.59999999999999 is 145.6 MHz.
std::optional<double> Frequency(const std::string& text)
{
    // The longer units first: "MHz" also ends in "Hz".
    static const std::vector<std::pair<std::string, double>> kUnits{
        {"khz", 1e3}, {"mhz", 1e6}, {"ghz", 1e9}, {"hz", 1}};
    std::string number = text;
    double factor = 1e6;
    const std::string lower = Lower(text);
    for (const auto& [unit, scale] : kUnits)
        if (lower.ends_with(unit)) {
            number = text.substr(0, text.size() - unit.size());
            factor = scale;
            break;
        }
    while (!number.empty() && number.back() == ' ')
        number.pop_back();
    try {
        const double hertz = static_cast<double>(StrToFloat(number, FullStopFormat())) * factor;
        if (!std::isfinite(hertz) || std::abs(hertz) > 1e15)
            return std::nullopt;
        return static_cast<double>(std::llround(hertz)) / 1e6;
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// How much of a text one reading takes in: all of it; the codeplug up to
// its channels: list, to read that in parts; or one such part, a block
// list of entries alone.
enum class Reach { Whole, UntilList, Part };

class Codeplug : public YAML::EventHandler {
public:
    Codeplug() = default;
    Codeplug(Reach reach, ListAt at) : reach_(reach), at_(at) {}

    ChannelList list;
    bool channels = false; // a channels: list was found

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { Value(mark, std::string()); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override { Value(mark, std::nullopt); }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string& value) override
    {
        Value(mark, value);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override
    {
        Open(mark, false);
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override
    {
        Open(mark, true);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

private:
    enum class Role { Root, Channels, Entry, Fields, Other };
    struct Frame {
        Role role;
        bool map;
        bool key = true; // a map's next scalar is a key
        std::string keyText;
    };
    Reach reach_ = Reach::Whole;
    ListAt at_{0, 0}; // for a part: its first line
    std::vector<Frame> stack_;
    Entry entry_;

    std::int64_t LineOf(const YAML::Mark& mark) const
    {
        return (reach_ == Reach::Part ? at_.line : 0) + mark.line + 1;
    }

    // The role of a value that is about to come, by where it stands.
    Role Next(bool map) const
    {
        if (stack_.empty())
            return map ? Role::Root : reach_ == Reach::Part ? Role::Channels : Role::Other;
        const Frame& parent = stack_.back();
        if (parent.role == Role::Root && parent.keyText == "channels")
            return map ? Role::Other : Role::Channels;
        if (parent.role == Role::Channels)
            return map ? Role::Entry : Role::Other;
        if (parent.role == Role::Entry && map && entry_.kind.empty())
            return Role::Fields;
        return Role::Other;
    }

    void Open(const YAML::Mark& mark, bool map)
    {
        if (!stack_.empty() && stack_.back().map && stack_.back().key) {
            // A map or list as a key: no key this program reads.
            stack_.back().key = false;
            stack_.back().keyText.clear();
        }
        const Role role = Next(map);
        if (role == Role::Channels && reach_ == Reach::UntilList)
            throw ListAt{mark.line, static_cast<std::size_t>(mark.column)};
        if (role == Role::Channels)
            channels = true;
        if (!stack_.empty() && stack_.back().role == Role::Channels)
            Begin(mark);
        if (role == Role::Fields)
            entry_.kind = stack_.back().keyText;
        stack_.push_back({.role = role, .map = map});
    }

    void Close()
    {
        const Role role = stack_.back().role;
        stack_.pop_back();
        if (role == Role::Entry || (!stack_.empty() && stack_.back().role == Role::Channels && role == Role::Other))
            Finish();
        Taken();
    }

    // A value has been taken where its parent map waited for one.
    void Taken()
    {
        if (!stack_.empty() && stack_.back().map)
            stack_.back().key = true;
    }

    void Value(const YAML::Mark& mark, std::optional<std::string> text)
    {
        if (stack_.empty())
            return;
        Frame& top = stack_.back();
        if (top.map && top.key) {
            top.keyText = text.value_or("");
            top.key = false;
            return;
        }
        if (top.role == Role::Channels) {
            Begin(mark);
            Finish();
        } else if (top.role == Role::Root && top.keyText == "channels") {
            channels = true;
            if (text && !text->empty())
                throw NotAChannelList(Tr("the file is YAML, but no qdmr codeplug: its channels: is not a list"));
        } else if (top.role == Role::Fields) {
            const Field field{.line = LineOf(mark), .text = std::move(text)};
            if (top.keyText == "name")
                entry_.name = field;
            else if (top.keyText == "rxFrequency")
                entry_.rx = field;
            else if (top.keyText == "txFrequency")
                entry_.tx = field;
            else if (top.keyText == "rxOnly")
                entry_.rxOnly = field;
        }
        Taken();
    }

    void Begin(const YAML::Mark& mark)
    {
        entry_ = Entry{.line = LineOf(mark)};
        const std::size_t entries = list.channels.size() + list.errors.size() + list.leftOut.size();
        if (entries >= kMaxChannels)
            throw NotAChannelList(TooManyChannels());
    }

    void Fail(std::int64_t line, std::string column, reading::Message message)
    {
        list.errors.push_back({.line = line,
                               .column = std::move(column),
                               .message = std::move(message.english),
                               .said = std::move(message.said)});
    }

    std::optional<double> MHz(const std::optional<Field>& field, const char* column)
    {
        if (!field) {
            // TRANSLATORS: %1 is a qdmr codeplug's key (rxFrequency, txFrequency).
            Fail(entry_.line, column, Said([&] { return Fill(Tr("the channel has no %1"), {column}); }));
            return std::nullopt;
        }
        const auto mhz = field->text ? Frequency(*field->text) : std::nullopt;
        if (!mhz)
            Fail(field->line, column, Said([&] {
                     // TRANSLATORS: %1 is the field as written.
                     return Fill(Tr("'%1' is no frequency: a number in MHz, or one with its unit such as 145.6 MHz"),
                                 {Excerpt(field->text.value_or("*"))});
                 }));
        return mhz;
    }

    void Finish()
    {
        Channel channel{.line = entry_.line, .name = entry_.name ? entry_.name->text.value_or("") : ""};
        if (entry_.kind == "digital") {
            list.leftOut.push_back({.line = entry_.line, .name = channel.name, .why = "a digital channel (DMR)", .mode = "DMR"});
            return;
        }
        if (entry_.kind != "analog") {
            Fail(entry_.line, "channels", Said([&] {
                     // TRANSLATORS: %1 is the codeplug's key as written; analog: and
                     // digital: are qdmr's own keys.
                     return Fill(Tr("'%1' is no channel this program reads: a qdmr codeplug's channel is an analog: "
                                    "or a digital: map"),
                                 {Excerpt(entry_.kind)});
                 }));
            return;
        }
        bool rxOnly = false;
        if (entry_.rxOnly) {
            const std::string written = entry_.rxOnly->text.value_or("");
            const std::string text = Lower(written);
            if (text != "true" && text != "false") {
                Fail(entry_.rxOnly->line, "rxOnly", Said([&] {
                         // TRANSLATORS: %1 is the field as written; true and false are YAML's.
                         return Fill(Tr("'%1' is neither true nor false"), {Excerpt(written)});
                     }));
                return;
            }
            rxOnly = text == "true";
        }
        const auto rx = MHz(entry_.rx, "rxFrequency");
        if (!rx)
            return;
        channel.rxMHz = *rx;
        if (!rxOnly) {
            channel.txMHz = MHz(entry_.tx, "txFrequency");
            if (!channel.txMHz)
                return;
        }
        list.channels.push_back(std::move(channel));
    }
};

// Reads the text with codeplug's eyes; throws NotAChannelList where it is
// not YAML, and whatever codeplug throws.
void Parse(std::string_view text, Codeplug& codeplug)
{
    ViewBuffer buffer(text);
    std::istream in(&buffer);
    try {
        YAML::Parser parser(in);
        parser.HandleNextDocument(codeplug);
    } catch (const YAML::Exception& e) {
        if (e.mark.is_null())
            // TRANSLATORS: %1 is yaml-cpp's own message, in English.
            throw NotAChannelList(Fill(Tr("the file is not YAML: %1"), {e.msg}));
        // TRANSLATORS: %1 is a line of the file, %2 yaml-cpp's own message, in English.
        throw NotAChannelList(Fill(Tr("line %1 is not YAML: %2"), {std::to_string(e.mark.line + 1), e.msg}));
    }
}

ChannelList Finished(Codeplug& codeplug)
{
    if (!codeplug.channels)
        throw NotAChannelList(Tr("the file is YAML, but no qdmr codeplug: it has no channels: list"));
    codeplug.list.format = "a qdmr codeplug";
    return std::move(codeplug.list);
}

} // namespace

namespace codeplug {

ChannelList Whole(std::string_view text)
{
    Codeplug codeplug;
    Parse(text, codeplug);
    return Finished(codeplug);
}

ChannelList UntilList(std::string_view text)
{
    Codeplug codeplug(Reach::UntilList, {});
    Parse(text, codeplug);
    return Finished(codeplug);
}

std::optional<ChannelList> Part(std::string_view text, ListAt at) noexcept
{
    try {
        // A part begins with its first entry's dash, and ends before any
        // line left of that: one document, a list at its top.
        Codeplug part(Reach::Part, at);
        Parse(text, part);
        return std::move(part.list);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace codeplug

} // namespace vexlo::lists
