// SPDX-License-Identifier: MIT
#include "JsonReport.h"

#include "NumberTexts.h"

#include <QJsonArray>

namespace vexlo::cli {

namespace {

// Writes an explanation or a decoded board as a JSON object, key by key. Small helpers turn texts,
// optional frequencies and name lists into JSON values, with null for a missing frequency. The two
// JsonOf functions share many key names, but the decoded object is filled from DecodedLinks and
// the link store, and its approved key means that the links divide.
QJsonValue Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QJsonValue MHz(const std::optional<double>& mhz)
{
    return mhz ? Text(MHzText(*mhz)) : QJsonValue();
}

QJsonArray Names(const std::vector<const char*>& names)
{
    QJsonArray array;
    for (const char* name : names)
        array.append(QString::fromLatin1(name));
    return array;
}

} // namespace

QJsonObject JsonOf(const Explanation& e)
{
    const bool approved = e.Approved();
    const bool rx = e.question.rx;
    // Divider figures are null for a refused frequency, so that a script cannot take its split for
    // a usable one.
    const auto value = [&](std::int64_t figure) { return approved ? QJsonValue(qint64{figure}) : QJsonValue(); };
    // N = 10 and A = 5 give 645. The product is taken in 64 bits.
    const std::int64_t ratio = 64 * std::int64_t{e.test.split.N} + e.test.split.A;
    const auto oscillator = [&](const std::optional<ChannelSuggestion>& s) {
        return rx && s ? MHz(s->oscillatorMHz) : QJsonValue();
    };
    const auto mhz = [](const std::optional<ChannelSuggestion>& s) {
        return s ? MHz(s->mhz) : QJsonValue();
    };
    QJsonObject o;
    o[u"command"] = rx ? "rx" : "tx";
    o[u"frequency_mhz"] = Text(MHzText(e.question.mhz));
    o[u"approved"] = approved;
    o[u"verdict"] = Text(Verdict(e));
    // This and spacing_hz follow their own optionals, not approved, so a refused frequency can
    // still show the hertz it was tested at.
    o[u"tested_hz"] = e.test.intFreq ? QJsonValue(*e.test.intFreq) : QJsonValue();
    o[u"spacing_hz"] = e.test.intSpacing ? QJsonValue(*e.test.intSpacing) : QJsonValue();
    o[u"spacing_khz"] = kSpacingItems[e.question.spacingIndex].text;
    o[u"ratio"] = value(ratio);
    o[u"n"] = value(e.test.split.N);
    o[u"a"] = value(e.test.split.A);
    // A refusal gives an empty array here, but null for the picture under links.
    o[u"links_on"] = approved ? Names(LinksOn(e.links)) : QJsonArray();
    o[u"links"] = approved ? Text(LinkPicture(e.links)) : QJsonValue();
    o[u"reason"] = approved ? QJsonValue() : Text(Reason(e));
    o[u"nearest_below_mhz"] = mhz(e.nearestBelow);
    o[u"nearest_above_mhz"] = mhz(e.nearestAbove);
    o[u"nearest_below_oscillator_mhz"] = oscillator(e.nearestBelow);
    o[u"nearest_above_oscillator_mhz"] = oscillator(e.nearestAbove);
    o[u"working_spacings"] = Names(SpacingTexts(e.workingSpacings));
    o[u"other_side_approved"] = e.otherSideWorks ? QJsonValue(*e.otherSideWorks) : QJsonValue();
    o[u"local_oscillator_mhz"] = rx ? Text(MHzText(e.testedMHz)) : QJsonValue();
    o[u"advisory"] = e.spacingSupported ? QJsonValue(AdvisoryText(*e.spacingSupported)) : QJsonValue();
    o[u"supporting_crystals"] = Names(CrystalTexts(e.supportingCrystals));
    return o;
}

QJsonObject JsonOf(const Decoded& d, const Settings& s)
{
    const DecodedLinks& l = d.links;
    // For RX the links' own frequency, l.mhz, is the local oscillator's and goes out under that
    // key below; the channel received is receiveMHz.
    const double frequency = s.rx ? l.receiveMHz : l.mhz;
    QJsonObject o;
    o[u"command"] = "decode";
    o[u"frequency_mhz"] = l.divides ? Text(MHzText(frequency)) : QJsonValue();
    o[u"approved"] = l.divides;
    o[u"tested_hz"] = l.divides ? QJsonValue(qint64{l.hertz}) : QJsonValue();
    o[u"spacing_hz"] = SpacingHertz(s.spacingIndex);
    o[u"spacing_khz"] = kSpacingItems[s.spacingIndex].text;
    // Ratio, n and a are written even when the links do not divide, whereas a refused explanation
    // has null there.
    o[u"ratio"] = qint64{l.ratio};
    o[u"n"] = l.split.N;
    o[u"a"] = l.split.A;
    o[u"links_on"] = Names(LinksOn(d.store));
    o[u"links"] = Text(LinkPicture(d.store));
    o[u"reason"] = l.divides ? QJsonValue() : Text(l.reason);
    for (const char* key : {"nearest_below_mhz", "nearest_above_mhz", "working_spacings", "advisory"})
        o[QLatin1String(key)] = QJsonValue();
    o[u"local_oscillator_mhz"] = s.rx && l.divides ? Text(MHzText(l.mhz)) : QJsonValue();
    return o;
}

} // namespace vexlo::cli
