// SPDX-License-Identifier: MIT
//
// What an explanation pane shows for a verdict: the reason with its figures,
// the nearest working channels as buttons that calculate again, and the
// facts beside it. Numbers are written in the format given: the user's, as
// the window writes them. Every front end shows these same words.
#pragma once

#include "Explanation.h"
#include "TextReport.h"

#include <string>
#include <vector>

namespace vexlo::reports {

struct NearestChannel {
    std::string mhz;   // the text to put into the TX or RX box
    std::string label; // "Nearest below: 147.95 MHz (oscillator 169.35 MHz)"
};

struct Why {
    bool rx = false;
    std::string reason; // "TX not available: ..."
    std::vector<NearestChannel> nearest;
    std::vector<std::string> facts;
};

Why WhyOf(const Explanation& e, const TFormatSettings& numbers);

// A board read back as TX and as RX, at the settings' spacing, IF and side.
struct BoardReading {
    std::string tx;
    std::string rx;
};
Decoded Decode(const LinkStore& store, const Settings& settings);
BoardReading ReadBoard(const LinkStore& store, const Settings& settings, const TFormatSettings& numbers);

// The same reading for a narrow pane: the lines TX and RX share (links ON,
// the board in two rows, A5..A0 then N9..N0, N and A, ratio, spacing) once,
// then the TX frequency, then the local oscillator and the RX frequency.
// The words are ReadBoard's, with the labels' column as wide as the
// longest label needs. tx and rx are empty where the links cannot divide.
struct SharedBoardReading {
    std::string common;
    std::string tx;
    std::string rx;
};
SharedBoardReading ReadBoardShared(const LinkStore& store, const Settings& settings, const TFormatSettings& numbers);

} // namespace vexlo::reports
