// SPDX-License-Identifier: MIT
//
// The catalogue's marks for the desktop's widgets: the same sentences as
// Language.h's, as QString. xgettext knows QTr, QTrC and QTrN as it knows
// Tr, TrC and TrN (po/extract.sh).
#pragma once

#include "Language.h"

#include <QString>

namespace vexlo::language {

inline QString QTr(const char* source)
{
    return QString::fromStdString(Tr(source));
}
inline QString QTrC(const char* context, const char* source)
{
    return QString::fromStdString(TrC(context, source));
}
// The form for n, with %n written as the user writes numbers (QLocale's
// digits and separators are the caller's to choose: here plain digits).
inline QString QTrN(const char* singular, const char* plural, Count n)
{
    return QString::fromStdString(FillCount(TrN(singular, plural, n), std::to_string(n)));
}

} // namespace vexlo::language
