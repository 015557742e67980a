// SPDX-License-Identifier: MIT
//
// How the page asks the core and is answered where no typed value
// (PageTypes.h) does yet: the answer's notes look their fields up by name;
// and texts, lists of texts and bytes given back as the page takes them.
#pragma once

#include <emscripten/val.h>

#include <string>
#include <vector>

namespace vexlo::web {

using emscripten::val;

inline int Index(const val& question, const char* key, int otherwise = 0)
{
    const val value = question[key];
    return value.isUndefined() ? otherwise : value.as<int>();
}

inline bool Flag(const val& question, const char* key)
{
    const val value = question[key];
    return !value.isUndefined() && value.as<bool>();
}

inline val StringArray(const std::vector<std::string>& texts)
{
    val array = val::array();
    for (const std::string& text : texts)
        array.call<void>("push", text);
    return array;
}

// Bytes for the page, so that a name that is not UTF-8 is saved as it came.
inline val Bytes(const std::string& text)
{
    const auto bytes = reinterpret_cast<const unsigned char*>(text.data());
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(text.size(), bytes));
}

} // namespace vexlo::web
