/*
 * Parses compact string literals into the three sections of the kana chart and converts hiragana
 * to katakana for display. The section functions keep their parsed table in a function-local
 * static, so the literals are read on the first call and the returned reference stays valid
 * afterwards. The tables hold hiragana alone; display() works out the katakana again at each call.
 */
#include "dictionary/kana_chart.h"

#include <QStringList>

namespace tanviro::kana {

namespace {

// Rows written as "kana/romaji" entries, "-" for an empty position.
QList<Row> kanaRows(std::initializer_list<const char *> rows)
{
    QList<Row> table;
    for (const char *row : rows) {
        Row cells;
        for (const QString &entry : QString::fromUtf8(row).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A missing slash is what makes a gap: "-" becomes nullopt and still takes up its
            // column, while "きゃ/kya" splits at index 2 into きゃ and kya.
            const qsizetype slash = entry.indexOf(QLatin1Char('/'));
            if (slash < 0)
                cells.append(std::nullopt);
            else
                cells.append(Cell{entry.left(slash), entry.mid(slash + 1)});
        }
        table.append(cells);
    }
    return table;
}

} // namespace

const Section &seion()
{
    static const Section section{
        QString::fromUtf8("清音 · Seion"), 5,
        kanaRows({"あ/a い/i う/u え/e お/o", "か/ka き/ki く/ku け/ke こ/ko",
                  "さ/sa し/shi す/su せ/se そ/so", "た/ta ち/chi つ/tsu て/te と/to",
                  "な/na に/ni ぬ/nu ね/ne の/no", "は/ha ひ/hi ふ/fu へ/he ほ/ho",
                  "ま/ma み/mi む/mu め/me も/mo", "や/ya - ゆ/yu - よ/yo", "ら/ra り/ri る/ru れ/re ろ/ro",
                  "わ/wa - を/wo - ん/n"})};
    return section;
}

const Section &dakuon()
{
    static const Section section{QString::fromUtf8("濁音・半濁音 · Dakuon"), 5,
                                 kanaRows({"が/ga ぎ/gi ぐ/gu げ/ge ご/go", "ざ/za じ/ji ず/zu ぜ/ze ぞ/zo",
                                           "だ/da ぢ/ji づ/zu で/de ど/do", "ば/ba び/bi ぶ/bu べ/be ぼ/bo",
                                           "ぱ/pa ぴ/pi ぷ/pu ぺ/pe ぽ/po"})};
    return section;
}

const Section &yoon()
{
    static const Section section{
        QString::fromUtf8("拗音 · Yōon"), 3,
        kanaRows({"きゃ/kya きゅ/kyu きょ/kyo", "しゃ/sha しゅ/shu しょ/sho", "ちゃ/cha ちゅ/chu ちょ/cho",
                  "にゃ/nya にゅ/nyu にょ/nyo", "ひゃ/hya ひゅ/hyu ひょ/hyo", "みゃ/mya みゅ/myu みょ/myo",
                  "りゃ/rya りゅ/ryu りょ/ryo", "ぎゃ/gya ぎゅ/gyu ぎょ/gyo", "じゃ/ja じゅ/ju じょ/jo",
                  "びゃ/bya びゅ/byu びょ/byo", "ぴゃ/pya ぴゅ/pyu ぴょ/pyo"})};
    return section;
}

QString toKatakana(const QString &text)
{
    QString converted;
    converted.reserve(text.size());
    for (const char32_t scalar : text.toUcs4()) {
        // Both blocks lie in the same order, so one offset serves: あ (U+3042) becomes ア (U+30A2).
        // ゝ (U+309D) and ー (U+30FC) fall outside the range and stay.
        const char32_t shown = scalar >= 0x3041 && scalar <= 0x3096 ? scalar + 0x60 : scalar;
        converted.append(QString::fromUcs4(&shown, 1));
    }
    return converted;
}

QString display(const QString &kana, int script)
{
    return script == 0 ? kana : toKatakana(kana);
}

} // namespace tanviro::kana
