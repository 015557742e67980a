// SPDX-License-Identifier: MIT
//
// The desktop's and the command line's catalogue: gettext's, from the
// compiled catalogues installed beside the program. The language follows
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG as every gettext program's does,
// and LC_ALL=C is English, so the program reads its environment as git and
// coreutils do. Call after setlocale(LC_ALL, "") (QCoreApplication does).
#pragma once

#include "Language.h"

#include <memory>
#include <string>

namespace vexlo::language {

// The text domain the catalogues are compiled for.
inline constexpr const char* kDomain = "vexlo-calculator";

// The catalogue for the user's language from `folder` (folder/LL/LC_MESSAGES/
// vexlo-calculator.mo); null where the user's language is English or has no
// catalogue there.
std::shared_ptr<const Catalogue> UsersCatalogue(const std::string& folder);

// The folder the running program is in.
std::string ProgramFolder();

// The decimal separator of the user's LC_NUMERIC (LC_ALL, LC_NUMERIC,
// LANG), for a program that has not set its locale: the command line's text
// and HTML write numbers with it. "." where the locale is C or unknown.
std::string NumericSeparator();

// Where the catalogues are: beside the program in the build tree, or in
// share/vexlo-calculator/locale of the prefix it is installed in.
// `programFolder` is the folder the running program is in.
std::string CatalogueFolder(const std::string& programFolder);

} // namespace vexlo::language
