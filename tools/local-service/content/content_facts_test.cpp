// Checks the readings of the sample content against two outside references:
// every kana reading of a word against EDICT (Debian's edict), every
// Sino-Vietnamese syllable against Unihan's kVietnamese readings of the kanji
// or of one of its variants (Debian's unicode-data). They check, they are not
// the source.

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStringDecoder>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace {

// Correct readings that Unihan does not list for the character.
const std::map<QString, QStringList> readingsUnihanLacks = {
    {QStringLiteral("時"), {QStringLiteral("thời")}}, {QStringLiteral("行"), {QStringLiteral("hành")}},
    {QStringLiteral("食"), {QStringLiteral("thực")}}, {QStringLiteral("聞"), {QStringLiteral("văn")}},
    {QStringLiteral("電"), {QStringLiteral("điện")}}, {QStringLiteral("楽"), {QStringLiteral("nhạc")}},
    {QStringLiteral("帰"), {QStringLiteral("quy")}},  {QStringLiteral("桜"), {QStringLiteral("anh")}},
};

// Japanese new forms whose link to the old form, under which Unihan files the
// readings, is missing from Unihan's variant table.
const std::map<char32_t, char32_t> japaneseOldForms = {
    {U'毎', U'每'}, {U'気', U'氣'}, {U'読', U'讀'}, {U'駅', U'驛'}, {U'図', U'圖'},
};

// A file that cannot be opened gives an empty array, and a loop over that checks nothing; the kana
// and collocation tests therefore assert that something was read. Malformed JSON throws out of
// parse and fails the test.
nlohmann::json content(const char *name)
{
    QFile file(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return nlohmann::json::array();
    return nlohmann::json::parse(file.readAll().toStdString());
}

QString text(const nlohmann::json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// Covers the unified ideographs, extension A and the compatibility ideographs. Kana and the repeat
// mark 々 (U+3005) fall outside, so expectSinoVietnamese asks no syllable for them.
bool isKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}

// A syllable with its tone mark moved to the end, so the old and the new
// placement ("thuỷ", "thủy") compare equal.
QString folded(const QString &syllable)
{
    // Grave, acute, tilde, hook above and dot below. Circumflex, breve and horn are left out
    // because they belong to the vowel, so they stay where they are in the base.
    static const QString toneMarks = QStringLiteral("\u0300\u0301\u0303\u0309\u0323");
    QString base;
    QString tone;
    // Decomposition splits the tone from its vowel: "thủy" and "thuỷ" both become "thuy" plus the
    // hook. The result is a key for comparing, not a spelling: "học" ends up with its dot under
    // the c.
    for (const QChar c : syllable.toLower().normalized(QString::NormalizationForm_D)) {
        if (toneMarks.contains(c))
            tone = c;
        else
            base += c;
    }
    return (base + tone).normalized(QString::NormalizationForm_C);
}

// Holds the whole unpacked file in memory. If bzcat cannot run or cannot read the path, the output
// is empty; loadUnihan then finds no readings, which the size check in its test reports.
QByteArray bunzipped(const QString &path)
{
    QProcess bzcat;
    bzcat.start(QStringLiteral("bzcat"), {path});
    bzcat.waitForFinished(60000);
    return bzcat.readAllStandardOutput();
}

// The readings EDICT gives each of the `wanted` headwords. A wanted word
// that some entry reads (a word usually written in kana, such as する under
// 為る) has itself as a reading.
std::map<QString, QSet<QString>> edictReadings(const QSet<QString> &wanted)
{
    std::map<QString, QSet<QString>> readings;
    QFile file(QStringLiteral("/usr/share/edict/edict"));
    if (!file.open(QIODevice::ReadOnly))
        return readings;
    // Whether Qt can decode EUC-JP depends on how it was built. Without the codec the map stays
    // empty, just as when the file is missing, and the caller's assertion fires.
    QStringDecoder eucJp("EUC-JP");
    if (!eucJp.isValid())
        return readings;
    // The line and kana views below point into this string, so it has to live until the loop ends.
    // What goes into the map is copied with toString.
    const QString all = eucJp(file.readAll());
    for (const QStringView line : QStringView(all).split(QLatin1Char('\n'))) {
        // "headword [kana;kana(P)] /glosses/", or "headword /glosses/" for a kana headword.
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank <= 0)
            continue;
        const QString headword = line.left(blank).toString();
        QStringView kana = headword;
        if (line.mid(blank + 1).startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'), blank);
            if (close < 0)
                continue;
            // Skips the blank and the bracket. In "学生 [がくせい] /student/" the blank is at 2 and the
            // closing bracket at 8, so four characters are taken from position 4.
            kana = line.mid(blank + 2, close - blank - 2);
        }
        for (const QStringView each : kana.split(QLatin1Char(';'))) {
            // Cuts marks such as "(P)" off the reading, which would otherwise not equal the plain
            // kana of the content.
            const qsizetype mark = each.indexOf(QLatin1Char('('));
            const QString reading = (mark < 0 ? each : each.left(mark)).toString();
            if (wanted.contains(headword))
                readings[headword].insert(reading);
            if (wanted.contains(reading))
                readings[reading].insert(reading);
        }
    }
    return readings;
}

// Vietnamese readings and variant links by code point. The readings are kept as the file spells
// them and folded when asked for.
struct Unihan
{
    std::map<char32_t, QStringList> vietnamese;
    std::map<char32_t, QList<char32_t>> variants;

    QSet<QString> readingsOf(char32_t c) const
    {
        QSet<QString> found;
        // Looks at the character itself, its direct variants and its listed old form. Variants of
        // variants are not followed, which keeps the accepted readings close to the character. A
        // form reached twice does no harm, since the readings go into a set.
        QList<char32_t> chars{c};
        if (auto v = variants.find(c); v != variants.end())
            chars += v->second;
        if (auto old = japaneseOldForms.find(c); old != japaneseOldForms.end())
            chars.append(old->second);
        for (char32_t each : chars) {
            if (auto r = vietnamese.find(each); r != vietnamese.end()) {
                for (const QString &reading : r->second)
                    found.insert(folded(reading));
            }
        }
        return found;
    }
};

// Drops the leading "U+" and reads the rest as hexadecimal: "U+6C34" gives 水. Text that is not a
// hexadecimal number gives 0.
char32_t codePoint(QStringView text)
{
    return static_cast<char32_t>(text.mid(2).toUInt(nullptr, 16));
}

Unihan loadUnihan()
{
    Unihan unihan;
    const QString readings =
        QString::fromUtf8(bunzipped(QStringLiteral("/usr/share/unicode/Unihan_Readings.txt.bz2")));
    for (const QStringView line : QStringView(readings).split(QLatin1Char('\n'))) {
        const auto fields = line.split(QLatin1Char('\t'));
        // Data lines have three tab-separated fields: code point, property and value. Comments and
        // blank lines fail the size test, which must come first because fields[1] is read after
        // it.
        if (fields.size() == 3 && fields[1] == QLatin1String("kVietnamese")) {
            unihan.vietnamese[codePoint(fields[0])] =
                fields[2].toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
    }
    const QString variants =
        QString::fromUtf8(bunzipped(QStringLiteral("/usr/share/unicode/Unihan_Variants.txt.bz2")));
    for (const QStringView line : QStringView(variants).split(QLatin1Char('\n'))) {
        const auto fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 3 || line.startsWith(QLatin1Char('#')))
            continue;
        for (const QStringView value : fields[2].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A value may carry a source note after '<'. It has to go before the conversion,
            // because toUInt gives 0 for text with anything left over.
            const char32_t other = codePoint(value.left(
                value.indexOf(QLatin1Char('<')) < 0 ? value.size() : value.indexOf(QLatin1Char('<'))));
            // The link is stored in both directions, so either form finds the readings filed under
            // the other. The property name is not looked at: each kind of variant in the file
            // counts.
            unihan.variants[codePoint(fields[0])].append(other);
            unihan.variants[other].append(codePoint(fields[0]));
        }
    }
    return unihan;
}

// A word's Hán Việt: one syllable per kanji of the expression, in order.
void expectSinoVietnamese(const Unihan &unihan, const QString &expression, const QString &hanViet)
{
    // The assertion on the counts leaves just this helper, so the calling test goes on with its
    // next word.
    QList<char32_t> kanji;
    for (char32_t c : expression.toUcs4()) {
        if (isKanji(c))
            kanji.append(c);
    }
    // An empty Hán Việt gives an empty list, so a word written in kana passes with zero syllables
    // for zero kanji. For 学生, "học sinh" gives two for two.
    const QStringList syllables = hanViet.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(syllables.size(), kanji.size()) << expression.toStdString() << " " << hanViet.toStdString();
    for (qsizetype i = 0; i < kanji.size(); ++i) {
        const QString ch = QString::fromUcs4(&kanji[i], 1);
        const QString syllable = folded(syllables[i]);
        // The exception list is matched on the lowercase spelling without folding, so its entries
        // must place the tone as the content does. A syllable not listed for the character still
        // has to be found in Unihan.
        const auto lacking = readingsUnihanLacks.find(ch);
        if (lacking != readingsUnihanLacks.end() && lacking->second.contains(syllables[i].toLower()))
            continue;
        EXPECT_TRUE(unihan.readingsOf(kanji[i]).contains(syllable))
            << ch.toStdString() << " read " << syllables[i].toStdString() << " in "
            << expression.toStdString();
    }
}

TEST(SampleContentFacts, KanaReadingsAreEdictReadings)
{
    // (expression, reading) of every word in the content.
    std::vector<std::pair<QString, QString>> words;
    for (const auto &word : content("vocab.json"))
        words.emplace_back(text(word["expression"]), text(word["reading"]));
    for (const auto &lesson : content("lessons.json")) {
        for (const auto &item : lesson["vocab"])
            words.emplace_back(text(item["expr"]), text(item["reading"]));
    }
    for (const auto &kanji : content("kanji.json")) {
        for (const auto &related : kanji["related_words"])
            words.emplace_back(text(related["expression"]), text(related["reading"]));
    }
    // Without this floor, content files that could not be opened would leave nothing to compare.
    ASSERT_GE(words.size(), 40U);
    QSet<QString> wanted;
    for (const auto &[expression, reading] : words)
        wanted.insert(expression);

    const auto edict = edictReadings(wanted);
    ASSERT_FALSE(edict.empty()) << "EDICT is missing or unreadable (scripts/setup installs edict)";
    for (const auto &[expression, reading] : words) {
        // A word missing from EDICT ends the test here, as there is no entry to look into; a wrong
        // reading is reported and the loop goes on.
        auto entry = edict.find(expression);
        ASSERT_NE(entry, edict.end()) << expression.toStdString();
        EXPECT_TRUE(entry->second.contains(reading))
            << expression.toStdString() << " " << reading.toStdString();
    }
}

TEST(SampleContentFacts, CollocationReadingsSpellTheirWordsReading)
{
    std::map<QString, QString> readings;
    for (const auto &word : content("vocab.json"))
        readings[text(word["expression"])] = text(word["reading"]);
    const nlohmann::json collocations = content("collocations.json");
    ASSERT_FALSE(collocations.empty());
    for (const auto &collocation : collocations) {
        const QString headword = text(collocation["vocab_expr"]);
        // This must come before the lookup below: operator[] would insert an empty reading for an
        // unknown word, and an empty string is contained in every collocation.
        ASSERT_TRUE(readings.contains(headword)) << headword.toStdString();
        EXPECT_TRUE(text(collocation["reading"]).contains(readings[headword]))
            << text(collocation["expression"]).toStdString();
    }
}

TEST(SampleContentFacts, SinoVietnameseSyllablesAreUnihanReadings)
{
    const Unihan unihan = loadUnihan();
    // Loading reports no errors of its own, so a low count stands for a missing package. Otherwise
    // nearly each syllable would fail with a misleading message.
    ASSERT_GT(unihan.vietnamese.size(), 1000U) << "Unihan is missing (scripts/setup installs unicode-data)";
    for (const auto &word : content("vocab.json"))
        expectSinoVietnamese(unihan, text(word["expression"]), text(word["han_viet"]));
    for (const auto &kanji : content("kanji.json")) {
        // Each reading of a kanji is checked as a word of one character, so it must be exactly one
        // syllable.
        for (const auto &reading : kanji["han_viet"])
            expectSinoVietnamese(unihan, text(kanji["ch"]), text(reading));
        for (const auto &related : kanji["related_words"])
            expectSinoVietnamese(unihan, text(related["expression"]), text(related["han_viet"]));
    }
    for (const auto &lesson : content("lessons.json")) {
        for (const auto &item : lesson["vocab"])
            expectSinoVietnamese(unihan, text(item["expr"]), text(item["hv"]));
        for (const auto &item : lesson["kanji"])
            expectSinoVietnamese(unihan, text(item["ch"]), text(item["hv"]));
    }
}

} // namespace
