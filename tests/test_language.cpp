// SPDX-License-Identifier: MIT
//
// The catalogue: the plural forms against the rules of each language worked
// by hand, the placeholders in any order, English for data on one thread
// only, and gettext's catalogue chosen from the environment as gettext
// programs choose it (a small German catalogue compiled for the test).
#include "Gettext.h"
#include "Language.h"

#include <QTest>

#include <cstdlib>
#include <thread>

using namespace vexlo::language;

// Exercises the language functions from the bottom up: the choice of a plural form, the filling of
// placeholders, catalogues built in memory, the program-wide catalogue behind Tr, and the
// catalogue read from VEXLO_TEST_LOCALE. Qt Test runs each slot ending in _data first, then the
// slot of the same name once per row. Two tests change state of the whole process: one sets the
// program catalogue and takes it away again, the other rewrites the locale variables for every row
// and leaves them as its last row set them.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void pluralForms_data()
    {
        QTest::addColumn<QString>("code");
        // The column types must match the QFETCH types exactly, hence the ULL and U suffixes on
        // the numbers below.
        QTest::addColumn<qulonglong>("n");
        // An index from 0 into a sentence's list of forms, as tableCatalogue() uses it.
        QTest::addColumn<uint>("form");
        // English, German, ...: one, and the rest (0 is plural).
        QTest::newRow("en 0") << "en" << 0ULL << 1U;
        QTest::newRow("en 1") << "en" << 1ULL << 0U;
        QTest::newRow("de 2") << "de" << 2ULL << 1U;
        QTest::newRow("fi 21") << "fi" << 21ULL << 1U;
        // French: 0 and 1 are singular.
        QTest::newRow("fr 0") << "fr" << 0ULL << 0U;
        QTest::newRow("fr 1") << "fr" << 1ULL << 0U;
        QTest::newRow("fr 2") << "fr" << 2ULL << 1U;
        // Polish: 1; 2-4, 22-24, ... but not 12-14; the rest.
        QTest::newRow("pl 1") << "pl" << 1ULL << 0U;
        QTest::newRow("pl 2") << "pl" << 2ULL << 1U;
        QTest::newRow("pl 4") << "pl" << 4ULL << 1U;
        QTest::newRow("pl 5") << "pl" << 5ULL << 2U;
        // 12 ends in 2 as 22 does, yet takes form 2, because its last two digits lie in 12-14.
        QTest::newRow("pl 12") << "pl" << 12ULL << 2U;
        QTest::newRow("pl 14") << "pl" << 14ULL << 2U;
        QTest::newRow("pl 22") << "pl" << 22ULL << 1U;
        QTest::newRow("pl 21") << "pl" << 21ULL << 2U;
        // 112 leaves 12 after division by 100, so the exception has to look at the last two
        // digits, not at the whole number.
        QTest::newRow("pl 112") << "pl" << 112ULL << 2U;
        QTest::newRow("pl 0") << "pl" << 0ULL << 2U;
        // Czech: 1; 2-4 only; the rest.
        QTest::newRow("cs 1") << "cs" << 1ULL << 0U;
        QTest::newRow("cs 3") << "cs" << 3ULL << 1U;
        QTest::newRow("cs 5") << "cs" << 5ULL << 2U;
        // Unlike Polish, Czech does not look at the last digit: 22 takes the same form as 5.
        QTest::newRow("cs 22") << "cs" << 22ULL << 2U;
        QTest::newRow("cs 0") << "cs" << 0ULL << 2U;
    }
    void pluralForms()
    {
        QFETCH(QString, code);
        QFETCH(qulonglong, n);
        QFETCH(uint, form);
        QCOMPARE(PluralForm(code.toStdString(), n), form);
    }

    void placeholdersInAnyOrder()
    {
        QCOMPARE(Fill("%2 before %1", {"one", "two"}), std::string("two before one"));
        // An argument is put in as it is, never read for placeholders.
        QCOMPARE(Fill("%1 and %2", {"%2", "b"}), std::string("%2 and b"));
        // A placeholder with no argument, and a per cent sign, stay.
        QCOMPARE(Fill("100% of %3", {"a"}), std::string("100% of %3"));
        // The count arrives as ready text and replaces %n, while the list still fills %1 onwards.
        QCOMPARE(FillCount("%n of %1 sides", "2", {"17"}), std::string("2 of 17 sides"));
        QCOMPARE(Fill("%n stays", {}), std::string("%n stays"));
    }

    void tableCatalogue()
    {
        // Each entry holds a context, the English singular as its key, and the translations in the
        // order of PluralForm's indices. An entry with an empty context is the one found by a null
        // context.
        const auto polish = TableCatalogue("pl", {{"", "%n channel", {"%n kanał", "%n kanały", "%n kanałów"}},
                                                  {"oscillator side", "above", {"powyżej"}}});
        QCOMPARE(polish->Plural(nullptr, "%n channel", "%n channels", 1), std::string("%n kanał"));
        QCOMPARE(polish->Plural(nullptr, "%n channel", "%n channels", 3), std::string("%n kanały"));
        QCOMPARE(polish->Plural(nullptr, "%n channel", "%n channels", 13), std::string("%n kanałów"));
        QCOMPARE(polish->Text("oscillator side", "above"), std::string("powyżej"));
        // The context tells two sentences apart.
        QCOMPARE(polish->Text(nullptr, "above"), std::string("above"));
        // A sentence the catalogue does not have is said in English.
        QCOMPARE(polish->Plural(nullptr, "%n side", "%n sides", 1), std::string("%n side"));
        // The fallback picks its form by the English rule, so 5 gives the plural passed in.
        QCOMPARE(polish->Plural(nullptr, "%n side", "%n sides", 5), std::string("%n sides"));
    }

    void englishForDataOnOneThreadOnly()
    {
        SetProgramCatalogue(TableCatalogue("de", {{"", "above", {"über"}}}));
        QCOMPARE(Tr("above"), std::string("über"));
        {
            // English lasts as long as this object lives; the closing brace ends it, and the
            // German text is back in the check after it.
            const InEnglish data;
            QCOMPARE(Tr("above"), std::string("above"));
            std::string elsewhere;
            // The join comes before the comparison, so the string is fully written when this
            // thread reads it.
            std::thread([&] { elsewhere = Tr("above"); }).join();
            QCOMPARE(elsewhere, std::string("über"));
        }
        QCOMPARE(Tr("above"), std::string("über"));
        // Without this the German catalogue would stay in place for whatever runs later in the
        // process.
        SetProgramCatalogue(nullptr);
        QCOMPARE(Tr("above"), std::string("above"));
    }

    void gettextFollowsTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("all");
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("code");
        QTest::newRow("LANGUAGE over LANG") << QByteArray("de") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << "de";
        // There is no Swedish catalogue, so the search moves on to the next language in the list.
        QTest::newRow("first with a catalogue") << QByteArray("sv:de") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << "de";
        // A C locale switches translation off, and LANGUAGE is then not consulted at all.
        QTest::newRow("LC_ALL=C is English") << QByteArray("de") << QByteArray("C") << QByteArray() << QByteArray("de_DE.UTF-8") << "en";
        QTest::newRow("LC_MESSAGES=C is English") << QByteArray("de") << QByteArray() << QByteArray("C") << QByteArray("de_DE.UTF-8") << "en";
        QTest::newRow("LANG alone") << QByteArray() << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8") << "de";
        QTest::newRow("no catalogue") << QByteArray("sv") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << "en";
    }
    void gettextFollowsTheEnvironment()
    {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, all);
        QFETCH(QByteArray, messages);
        QFETCH(QByteArray, lang);
        QFETCH(QString, code);
        // An empty value unsets the variable, so nothing leaks in from the previous row or from
        // the environment the test was started in.
        const auto put = [](const char* name, const QByteArray& value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        put("LANGUAGE", language);
        put("LC_ALL", all);
        put("LC_MESSAGES", messages);
        put("LANG", lang);
        // Asked for only after all four variables are in place, since the choice depends on them.
        const auto catalogue = UsersCatalogue(VEXLO_TEST_LOCALE);
        // A null catalogue means English, which is how the "en" rows pass.
        QCOMPARE(QString::fromStdString(catalogue ? catalogue->Code() : "en"), code);
        if (!catalogue)
            return;
        QCOMPARE(catalogue->Text(nullptr, "Spacings that work: %1"), std::string("Passende Kanalraster: %1"));
        // The same English word has two translations, kept apart by context.
        QCOMPARE(catalogue->Text("oscillator side", "above"), std::string("oberhalb"));
        QCOMPARE(catalogue->Text(nullptr, "above"), std::string("über"));
        QCOMPARE(catalogue->Plural(nullptr, "%n channel", "%n channels", 1), std::string("%n Kanal"));
        QCOMPARE(catalogue->Plural(nullptr, "%n channel", "%n channels", 0), std::string("%n Kanäle"));
        QCOMPARE(catalogue->Text(nullptr, "not in it"), std::string("not in it"));
    }
};

QTEST_APPLESS_MAIN(LanguageTest)
#include "test_language.moc"
