// SPDX-License-Identifier: MIT
//
// What a spreadsheet's export costs against the plain list: the same 10 000
// channels as UTF-8 with commas, and as Excel writes them under German
// settings (semicolons, decimal commas, Windows-1252, CRLF), each made into
// the printed sheet. Run with --benchmark_enable_random_interleaving=true
// and repetitions, so that both share the machine's moods alike.
//
// And the reading alone of the same 10 000 channels as each programming
// software exports them, against a CHIRP export of them, the yardstick.
#include "LinkSheet.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Channels 5 kHz apart from 145 MHz, every third TX 2 kHz off the grid, so
// that refusals with their nearest channels are written too.
std::string List(bool excel)
{
    const char* const end = excel ? "\r\n" : "\n";
    const char separator = excel ? ';' : ',';
    std::string list = std::string(excel ? "Name;TX;RX" : "name,tx,rx") + end;
    for (int i = 0; i < 10000; ++i) {
        // The step wraps after 2000 channels, so RX runs from 145.000 to 154.995 MHz and the 10
        // 000 rows go over that range five times.
        const int rxKHz = 145000 + 5 * (i % 2000);
        // In whole hertz, so the 2 kHz shift is exact: i = 3 gives RX 145015 kHz and TX 145017000
        // Hz.
        const int txHz = rxKHz * 1000 + (i % 3 == 0 ? 2000 : 0);
        // Adding 1000000 and dropping the leading 1 keeps the zeros of the fraction: 145017000 Hz
        // leaves 17000, which becomes "1017000" and then "017000", giving "145.017000".
        std::string tx = std::to_string(txHz / 1000000) + '.' + std::to_string(1000000 + txHz % 1000000).substr(1);
        std::string rx = std::to_string(rxKHz / 1000) + '.' + std::to_string(1000 + rxKHz % 1000).substr(1);
        if (excel) {
            // The decimal comma cannot be taken for a field break here, because this variant
            // separates its fields with semicolons.
            tx[tx.find('.')] = ',';
            rx[rx.find('.')] = ',';
        }
        // The u-umlaut is the one byte FC in Windows-1252 and the two bytes C3 BC in UTF-8. A lone
        // FC is never valid UTF-8, so the two lists differ in encoding as well as in punctuation.
        list += (excel ? "W\xfcrzburg " : "W\xc3\xbcrzburg ") + std::to_string(i) + separator + tx + separator + rx + end;
    }
    return list;
}

void Sheet(benchmark::State& state, bool excel)
{
    // Made before the loop, so the time covers reading the list and writing the HTML, not
    // generating the text.
    const std::string list = List(excel);
    const vexlo::reports::Settings settings;
    for (auto _ : state) {
        const vexlo::sheets::SheetData data = vexlo::sheets::BuildSheet(list, settings);
        // A run that loses rows, or takes one encoding for the other, is reported as an error
        // instead of passing as a fast time.
        if (data.channels.size() != 10000 || data.encodingGuessed != excel)
            state.SkipWithError("the list was not read whole");
        std::string html = vexlo::sheets::SheetHtml(data);
        benchmark::DoNotOptimize(html);
    }
}
BENCHMARK_CAPTURE(Sheet, utf8_commas, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sheet, windows1252_semicolons, true)->Unit(benchmark::kMillisecond);

// Each value picks a header in the first switch of Exported and a row layout in the second; the
// two must agree column for column.
enum class Export { Chirp, RtSystems, AnyTone, OpenGd77, KgUv, Qdmr };

// RX 5 kHz apart from 145 MHz, TX 600 kHz below, every tenth digital and
// every seventh receive only where the export can say so.
std::string Exported(Export kind)
{
    std::string list;
    switch (kind) {
    case Export::Chirp:
        list = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,"
               "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n";
        break;
    case Export::RtSystems:
        list = ",Receive Frequency,Transmit Frequency,Offset Frequency,Offset Direction,Operating Mode,Name,Tone Mode,"
               "CTCSS,Rx CTCSS,DCS,Skip,Step,Comment\n";
        break;
    case Export::AnyTone:
        // Six named columns and the fillers 6 to 54 make 55; the row loop further down has the
        // same bounds and must change with this one.
        list = "\"No.\",\"Channel Name\",\"Receive Frequency\",\"Transmit Frequency\",\"Channel Type\",\"PTT Prohibit\"";
        for (int c = 6; c < 55; ++c)
            list += ",\"Column " + std::to_string(c) + "\"";
        list += "\r\n";
        break;
    case Export::OpenGd77:
        list = "Channel Number,Channel Name,Channel Type,Rx Frequency,Tx Frequency,Bandwidth (kHz),Colour Code,Timeslot,"
               "Contact,TG List,DMR ID,TS1_TA_Tx,TS2_TA_Tx ID,RX Tone,TX Tone,Squelch,Power,Rx Only,Zone Skip,All Skip,"
               "TOT,VOX,No Beep,No Eco,APRS,Latitude,Longitude,Use Location\n";
        break;
    case Export::KgUv:
        list = "CH No.,RX Freq,TX Freq,Power,QT/DQT Dec,QT/DQT Enc,Band Width,Scan Add,Busy Lock,Call ID,Name\n";
        break;
    case Export::Qdmr:
        list = "version: 0.12.0\nchannels:\n";
        break;
    }
    for (int i = 0; i < 10000; ++i) {
        const int rxKHz = 145000 + 5 * (i % 2000);
        // Pads the fraction to three digits: 145005 kHz leaves 5, "1005" loses its 1, and the
        // result is "145.005".
        const auto mhz = [](int kHz) { return std::to_string(kHz / 1000) + '.' + std::to_string(1000 + kHz % 1000).substr(1); };
        const std::string rx = mhz(rxKHz), tx = mhz(rxKHz - 600), n = std::to_string(i), name = "Repeater " + n;
        // The two patterns overlap, so channels 0, 70, 140 and so on are both digital and receive
        // only.
        const bool digital = i % 10 == 0, rxOnly = i % 7 == 0;
        switch (kind) {
        case Export::Chirp:
            // TX is given as a minus shift of 0.6 MHz, not as a frequency. This row has no place
            // for rxOnly.
            list += n + "," + name + "," + rx + "000,-,0.600000,Tone,88.5,88.5,023,NN," + (digital ? "DV" : "FM") +
                    ",5.00,,,,,,\n";
            break;
        case Export::RtSystems:
            list += "P" + n + "," + rx + "00," + tx + "00,600 kHz,Minus,FM," + name + ",Tone,88.5 Hz,88.5 Hz,023,,12.5 kHz,\n";
            break;
        case Export::AnyTone:
            list += "\"" + n + "\",\"" + name + "\",\"" + rx + "00\",\"" + tx + "00\",\"" + (digital ? "D-Digital" : "A-Analog") +
                    "\",\"" + (rxOnly ? "On" : "Off") + "\"";
            for (int c = 6; c < 55; ++c)
                list += ",\"Off\"";
            list += "\r\n";
            break;
        case Export::OpenGd77:
            // The run of empty fields holds the place of the columns from Colour Code on; one
            // comma fewer would move the Rx Only answer under another heading.
            list += n + "," + name + "," + (digital ? "Digital" : "Analogue") + ",\t" + rx + "00,\t" + tx +
                    "00,25,,,,,,,,None,None,Disabled,Master," + (rxOnly ? "Yes" : "No") + ",No,No,0,Off,No,No,None,0,0,No\n";
            break;
        case Export::KgUv:
            // Receive only is expressed by an empty TX field; digital is not written.
            list += n + "," + rx + "0," + (rxOnly ? "" : tx + "0") + ",High,Off,88.5,Wide,Yes,Off,1," + name + "\n";
            break;
        case Export::Qdmr:
            // The indentation is part of the YAML: the fields must sit deeper than the digital or
            // analog key that owns them.
            list += std::string(digital ? "  - digital:\n" : "  - analog:\n") + "      id: ch" + n + "\n      name: " + name +
                    "\n      rxFrequency: " + rx + "\n      txFrequency: " + tx + "\n      rxOnly: " +
                    (rxOnly ? "true" : "false") + "\n      bandwidth: Wide\n";
            break;
        }
    }
    return list;
}

void Read(benchmark::State& state, Export kind)
{
    const std::string list = Exported(kind);
    for (auto _ : state) {
        const vexlo::lists::ChannelList read = vexlo::lists::ReadChannelList(list);
        // A channel may be read or left out, but the two must add up to all 10 000, with no
        // errors.
        if (read.channels.size() + read.leftOut.size() != 10000 || !read.errors.empty())
            state.SkipWithError("the list was not read whole");
        benchmark::DoNotOptimize(read);
    }
    // The same channels take very different amounts of text in each export, so the size is shown
    // beside the time.
    state.counters["bytes"] = static_cast<double>(list.size());
}
BENCHMARK_CAPTURE(Read, chirp, Export::Chirp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, rt_systems, Export::RtSystems)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, anytone, Export::AnyTone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, opengd77, Export::OpenGd77)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, kg_uv, Export::KgUv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, qdmr, Export::Qdmr)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
