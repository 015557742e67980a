// SPDX-License-Identifier: MIT
#include "Language.h"

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vexlo::language {

namespace {

// Says the program's sentences in the chosen language and puts figures into them. A request goes
// to Current(), which prefers the thread's own override and otherwise takes the program-wide
// catalogue, English until another is set. A Table looks the sentence up by context and source and
// falls back to the English text where it has none. Fill and FillCount work last, on the
// translated pattern, since its placeholders may have moved.
class Source final : public Catalogue {
public:
    std::string Text(const char*, const char* source) const override { return source; }
    std::string Plural(const char*, const char* singular, const char* plural, Count n) const override
    {
        return PluralForm("en", n) == 0 ? singular : plural;
    }
    std::string Code() const override { return "en"; }
};

const Source kSource;

// The program's catalogue is set while no sentence is being said (at
// start-up, or on the page's one thread), but read from every thread: the
// pointer is atomic and the catalogue it points to is never changed.
std::shared_ptr<const Catalogue> gKept;
std::atomic<const Catalogue*> gProgram{&kSource};
std::mutex gSetting;
thread_local const Catalogue* tOverride = nullptr;

} // namespace

const Catalogue& English()
{
    return kSource;
}

const Catalogue& Current()
{
    if (tOverride)
        return *tOverride;
    return *gProgram.load(std::memory_order_acquire);
}

void SetProgramCatalogue(std::shared_ptr<const Catalogue> catalogue)
{
    const std::lock_guard lock(gSetting);
    // The release pairs with the acquire in Current(), so a thread that sees the new pointer also
    // sees the finished catalogue behind it. get() has to come before the move below, which
    // empties `catalogue`.
    gProgram.store(catalogue ? catalogue.get() : &kSource, std::memory_order_release);
    // The last one stays alive: a thread may still be reading it.
    static std::vector<std::shared_ptr<const Catalogue>> retired;
    // Setting A, then B, then null leaves A and B in `retired` and gKept empty. The list is not
    // trimmed, so references from Current() outlive a change of language.
    if (gKept)
        retired.push_back(gKept);
    gKept = std::move(catalogue);
}

// Keeps the override it found, so scopes nest: closing an inner one leaves the thread in English
// until the outer one closes. Open and close it on the same thread, as tOverride is per thread.
InEnglish::InEnglish() : before_(tOverride)
{
    tOverride = &kSource;
}

InEnglish::~InEnglish()
{
    tOverride = before_;
}

namespace {

class Table final : public Catalogue {
public:
    Table(std::string code, std::vector<Entry> entries) : code_(std::move(code))
    {
        // An entry without forms is left out, which lets Text() call front() unchecked. Of two
        // entries with the same key, emplace keeps the first.
        for (Entry& entry : entries)
            if (!entry.forms.empty())
                sentences_.emplace(Key(entry.context, entry.source), std::move(entry.forms));
    }

    std::string Text(const char* context, const char* source) const override
    {
        const std::vector<std::string>* forms = Find(context, source);
        return forms ? forms->front() : std::string(source);
    }

    // Falls back when the sentence is missing or has too few forms. The fallback counts by the
    // English rule: for "fr" and n = 0 a found sentence uses form 0, a missing one the English
    // plural.
    std::string Plural(const char* context, const char* singular, const char* plural, Count n) const override
    {
        const std::vector<std::string>* forms = Find(context, singular);
        const unsigned form = PluralForm(code_, n);
        if (!forms || form >= forms->size())
            return English().Plural(context, singular, plural, n);
        return (*forms)[form];
    }

    std::string Code() const override { return code_; }

private:
    // Joins context and source with the byte gettext itself uses between them. Without a context
    // the key is the source alone, so a null and an empty context find the same entry.
    static std::string Key(std::string_view context, std::string_view source)
    {
        std::string key(context);
        if (!key.empty())
            key += '\x04';
        key += source;
        return key;
    }

    const std::vector<std::string>* Find(const char* context, const char* source) const
    {
        const auto found = sentences_.find(Key(context ? context : "", source));
        return found == sentences_.end() ? nullptr : &found->second;
    }

    std::string code_;
    std::unordered_map<std::string, std::vector<std::string>> sentences_;
};

} // namespace

std::shared_ptr<const Catalogue> TableCatalogue(std::string code, std::vector<Entry> entries)
{
    return std::make_shared<Table>(std::move(code), std::move(entries));
}

std::string TrN(const char* singular, const char* plural, Count n)
{
    return Current().Plural(nullptr, singular, plural, n);
}

namespace {

// An empty code matches every language, so that row must stay last in the table.
struct PluralRule {
    std::string_view code;
    unsigned (*form)(Count n);
};

// As each catalogue's Plural-Forms header says; a test holds the two alike.
constexpr std::array<PluralRule, 4> kPluralRules{{
    {"fr", [](Count n) -> unsigned { return n > 1 ? 1 : 0; }},
    {"pl",
     [](Count n) -> unsigned {
         if (n == 1)
             return 0;
         // 22 gives form 1; 12 and 112 end in 2 as well but fall in the 10 to 19 gap and give form
         // 2, as 5 does.
         return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
     }},
    {"cs", [](Count n) -> unsigned { return n == 1 ? 0 : n >= 2 && n <= 4 ? 1 : 2; }},
    // English and every other language shipped: one, and the rest.
    {"", [](Count n) -> unsigned { return n != 1 ? 1 : 0; }},
}};

} // namespace

unsigned PluralForm(std::string_view code, Count n)
{
    for (const PluralRule& rule : kPluralRules)
        if (rule.code.empty() || rule.code == code)
            return rule.form(n);
    return 0;
}

namespace {

// Goes over the pattern once and does not look again at what it inserts, so a "%1" inside an
// argument stays as text. Only one digit is read: "%10" is the first argument followed by "0".
std::string Filled(std::string_view pattern, const std::string_view* n, std::initializer_list<std::string_view> arguments)
{
    std::string text;
    text.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            // With two arguments "%2" gives index 1 and is replaced; "%3" gives index 2, is out of
            // range and is copied as written.
            if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < arguments.size()) {
                text += arguments.begin()[next - '1'];
                ++i;
                continue;
            }
            if (next == 'n' && n) {
                text += *n;
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

} // namespace

// Passes no count, so a "%n" in the pattern stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    return Filled(pattern, nullptr, arguments);
}

std::string FillCount(std::string_view pattern, std::string_view n, std::initializer_list<std::string_view> arguments)
{
    return Filled(pattern, &n, arguments);
}

} // namespace vexlo::language
