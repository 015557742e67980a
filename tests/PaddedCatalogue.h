// SPDX-License-Identifier: MIT
//
// A pseudo-language as long as the long languages to come: every sentence
// of the template (po/extract.sh's) 40 % longer, each word lengthened by
// its own letters, for the fit tests.
#pragma once

#include "Language.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace padding {

// Words every language writes as English does: units, sides, the
// links' ON and OFF.
inline const QStringList kSameEverywhere{"MHz", "kHz", "Hz", "TX", "RX", "ON", "OFF"};

// A sentence as a long language would write it: each word 40 % longer,
// its own letters again, so that placeholders, & letters, numbers and
// blanks stay where they were.
inline std::string Padded(const std::string& source)
{
    const QString text = QString::fromStdString(source);
    static const QRegularExpression word(QStringLiteral("(?<![%\\\\])[A-Za-z]{2,}"));
    QString out;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : word.globalMatch(text)) {
        out += text.mid(at, m.capturedEnd() - at);
        at = m.capturedEnd();
        const QString w = m.captured();
        if (kSameEverywhere.contains(w))
            continue;
        const qsizetype more = (w.size() * 2 + 4) / 5; // 40 %, rounded up
        for (qsizetype i = 0; i < more; ++i)
            out += w[i % w.size()].toLower();
    }
    out += text.mid(at);
    return out.toStdString();
}

// One quoted piece of a template line, its escapes undone.
inline std::string Unquoted(const QByteArray& line)
{
    const qsizetype first = line.indexOf('"');
    const qsizetype last = line.lastIndexOf('"');
    std::string out;
    for (qsizetype i = first + 1; i < last; ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < last) {
            c = line[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        out += c;
    }
    return out;
}

// Every sentence of the template, padded.
inline std::shared_ptr<const vexlo::language::Catalogue> PaddedCatalogue(const QString& templateFile)
{
    QFile file(templateFile);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::vector<vexlo::language::Entry> entries;
    vexlo::language::Entry entry;
    std::string plural;
    std::string* filling = nullptr;
    const auto finish = [&] {
        if (!entry.source.empty()) {
            entry.forms = {Padded(entry.source)};
            if (!plural.empty())
                entry.forms.push_back(Padded(plural));
            entries.push_back(entry);
        }
        entry = {};
        plural.clear();
        filling = nullptr;
    };
    std::string ignored;
    bool inContext = false; // an entry's msgctxt read, its msgid next
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("msgctxt ")) {
            finish();
            filling = &entry.context;
            inContext = true;
        } else if (line.startsWith("msgid ")) {
            if (!inContext)
                finish();
            inContext = false;
            filling = &entry.source;
        } else if (line.startsWith("msgid_plural ")) {
            filling = &plural;
        } else if (line.startsWith("msgstr")) {
            filling = &ignored;
        } else if (!line.startsWith('"')) {
            continue;
        }
        if (filling)
            *filling += Unquoted(line);
    }
    finish();
    return vexlo::language::TableCatalogue("qpd", std::move(entries));
}

} // namespace padding
