// SPDX-License-Identifier: MIT
//
// The application's standard error box, and the one guard every event
// binding runs its handler in, so that no exception ever reaches Qt's event
// loop.
#pragma once

#include <QString>

#include <exception>
#include <string_view>
#include <utility>

namespace vexlo {

// The executable's file name cut at its first full stop, every letter after
// the first in lower case: "/usr/bin/VexloCalculator" gives "Vexlocalculator".
QString ApplicationTitle(const QString& executablePath);

// The message with a full stop appended when its last character sorts after
// the full stop.
QString ErrorBoxText(std::string_view message);

// A modal critical box with an OK button, captioned with the application's
// title. Returns when the user has closed it.
void ShowErrorBox(std::string_view message);

void ShowException(const std::exception_ptr& error) noexcept;

// Runs one event's handler; an error ends the handler and is shown in the
// error box, and the program carries on.
template <typename Handler>
void RunHandler(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ShowException(std::current_exception());
    }
}

} // namespace vexlo
