// SPDX-License-Identifier: MIT
//
// The program's own sentences in the user's language. Every word the
// program adds around the classic form is written in English in the source,
// marked with Tr, TrC or TrN so that xgettext finds it, and looked up in the
// catalogue of the language the user speaks: gettext's catalogue on the
// desktop and the command line, the same catalogue as a table in the page.
//
// Files that are data (CSV, JSON) are never translated, so that scripts read
// them the same in every language: their writers say what they say inside
// an InEnglish scope.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::language {

// A count that chooses a plural form: channels, sides, links.
using Count = std::uint64_t;

// One language's sentences.
class Catalogue {
public:
    virtual ~Catalogue() = default;
    // The sentence in this language; the source where there is none.
    // `context` may be null.
    virtual std::string Text(const char* context, const char* source) const = 0;
    // The form for n of a sentence with a count in it.
    virtual std::string Plural(const char* context, const char* singular, const char* plural, Count n) const = 0;
    // "de", "pt", ...: the language this catalogue speaks, "en" for none.
    virtual std::string Code() const = 0;
};

// The sentences as the source writes them.
const Catalogue& English();

// The catalogue sentences are said in on this thread: the program's, unless
// an InEnglish scope is open on it.
const Catalogue& Current();

// The program's language for every thread, chosen once at start-up (or when
// the page's user picks another). Null puts English back.
void SetProgramCatalogue(std::shared_ptr<const Catalogue> catalogue);

// While one lives, this thread speaks English: for data files.
class InEnglish {
public:
    InEnglish();
    ~InEnglish();
    InEnglish(const InEnglish&) = delete;
    InEnglish& operator=(const InEnglish&) = delete;

private:
    const Catalogue* before_;
};

// A catalogue from a table of its sentences, as the page is handed it:
// for each, the context (empty for none), the source (the singular where it
// has a count) and its forms in the language, one for a plain sentence.
struct Entry {
    std::string context;
    std::string source;
    std::vector<std::string> forms;
};
std::shared_ptr<const Catalogue> TableCatalogue(std::string code, std::vector<Entry> entries);

// The marks xgettext looks for (see po/extract.sh). Each says its sentence
// in the current language.
inline std::string Tr(const char* source)
{
    return Current().Text(nullptr, source);
}
inline std::string TrC(const char* context, const char* source)
{
    return Current().Text(context, source);
}
// A sentence with a count: %n in it is the count, written by the caller's
// number format where it matters (Fill's `n`).
std::string TrN(const char* singular, const char* plural, Count n);

// Which plural form a language takes for n, as its catalogue's Plural-Forms
// header says; one table for the languages the program ships.
unsigned PluralForm(std::string_view code, Count n);

// "%1".."%9" in a translated sentence replaced by the arguments, and "%n"
// by `n` where it is given. A translation may put them in any order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);
std::string FillCount(std::string_view pattern, std::string_view n, std::initializer_list<std::string_view> arguments = {});

} // namespace vexlo::language
