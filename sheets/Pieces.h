// SPDX-License-Identifier: MIT
//
// A writer's bytes gathered into pieces of bounded size on their way to a
// sink: a long list's sheet passes through a few tens of kilobytes, never
// held whole.
#pragma once

#include "SheetDocument.h"

#include <string>
#include <string_view>

namespace vexlo::sheets {

class Pieces {
public:
    explicit Pieces(const Sink& sink) : sink_(sink) { text_.reserve(kPiece + kPiece / 2); }
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;

    // What is appended goes on as soon as a piece is full.
    std::string& Text() { return text_; }
    Pieces& operator+=(std::string_view text)
    {
        text_ += text;
        Full();
        return *this;
    }
    Pieces& operator+=(char c)
    {
        text_ += c;
        return *this;
    }
    // After appending to Text(): passes a full piece on.
    void Full()
    {
        if (text_.size() >= kPiece)
            Flush();
    }
    // The rest, at the end: a writer calls it once it has written all.
    void Flush()
    {
        if (!text_.empty())
            sink_(text_);
        text_.clear();
    }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 16;
    const Sink& sink_;
    std::string text_;
};

} // namespace vexlo::sheets
