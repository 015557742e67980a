// SPDX-License-Identifier: MIT
#include "Gettext.h"

#include <langinfo.h>
#include <libintl.h>
#include <locale.h>

#include <clocale>
#include <filesystem>
#include <string_view>

namespace vexlo::language {

namespace {

// gettext's key for a sentence with a context: the context, EOT, the
// sentence (what pgettext in gettext.h builds).
std::string Key(const char* context, const char* source)
{
    return context ? std::string(context) + '\x04' + source : std::string(source);
}

class GettextCatalogue final : public Catalogue {
public:
    explicit GettextCatalogue(std::string code) : code_(std::move(code)) {}

    std::string Text(const char* context, const char* source) const override
    {
        const std::string key = Key(context, source);
        const char* found = dcgettext(kDomain, key.c_str(), LC_MESSAGES);
        return found == key.c_str() ? std::string(source) : std::string(found);
    }

    std::string Plural(const char* context, const char* singular, const char* plural, Count n) const override
    {
        const std::string key = Key(context, singular);
        const auto count = static_cast<unsigned long>(n);
        const char* found = dcngettext(kDomain, key.c_str(), plural, count, LC_MESSAGES);
        if (found == key.c_str())
            return singular;
        return found;
    }

    std::string Code() const override { return code_; }

private:
    std::string code_;
};

// "Language: de" from the header of the catalogue gettext chose, which is
// the only way to learn which of the user's languages it took.
std::string LanguageOfHeader(std::string_view header)
{
    constexpr std::string_view kField = "Language: ";
    const std::size_t at = header.find(kField);
    if (at == std::string_view::npos)
        return {};
    const std::size_t from = at + kField.size();
    const std::size_t end = header.find_first_of("\n_@.", from);
    return std::string(header.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

} // namespace

std::shared_ptr<const Catalogue> UsersCatalogue(const std::string& folder)
{
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(kDomain, folder.c_str());
    // The program's texts are UTF-8 whatever the terminal's character set.
    bind_textdomain_codeset(kDomain, "UTF-8");
    const char* header = dcgettext(kDomain, "", LC_MESSAGES);
    const std::string code = header && *header ? LanguageOfHeader(header) : std::string();
    if (code.empty() || code == "en")
        return nullptr;
    return std::make_shared<GettextCatalogue>(code);
}

std::string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

std::string NumericSeparator()
{
    const locale_t users = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!users)
        return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, users);
    std::string separator = radix && *radix ? radix : ".";
    freelocale(users);
    return separator;
}

std::string CatalogueFolder(const std::string& programFolder)
{
    namespace fs = std::filesystem;
    const fs::path here(programFolder);
    // Installed first; then the build tree, where the programs are one or
    // two folders below locale/.
    for (const fs::path& folder : {here.parent_path() / "share" / "vexlo-calculator" / "locale",
                                   here.parent_path() / "locale", here.parent_path().parent_path() / "locale"}) {
        std::error_code error;
        if (fs::is_directory(folder, error))
            return folder.string();
    }
    return (here.parent_path() / "share" / "vexlo-calculator" / "locale").string();
}

} // namespace vexlo::language
