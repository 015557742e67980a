// SPDX-License-Identifier: MIT
//
// What the program takes from the desktop it runs on: the user's decimal
// separator and the Tahoma font.
#pragma once

namespace vexlo {

// Sets FormatSettings from the user's regional settings (LC_ALL, LC_NUMERIC,
// LANG, as Qt reads them).
void LoadSystemFormatSettings();

// Wine ships Tahoma, but in a folder fontconfig does not index, so the
// program registers the files itself when they are installed. Safe to call
// more than once.
void RegisterTahoma();

} // namespace vexlo
