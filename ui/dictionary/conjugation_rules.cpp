/*
 * Holds the conjugation page's rules as free functions without state of their own beyond constant
 * tables. chooseHit picks the search hit to conjugate, and fitsClass says whether a typed text can
 * belong to a hand-picked class. Once there is a conjugation, formRows and groupLabel turn it into
 * display texts; failureText words the case where there is none. The tables keep source texts and
 * are translated when read, and their codes and keys must agree with those of the core library.
 */
#include "dictionary/conjugation_rules.h"

#include "study/card_section_rules.h"
#include "text/search_text.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <string_view>

namespace tanviro::conjugation {

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks below, since Qt finds a
// translation by context and source text together.
QString conjugationTr(const char *text)
{
    return QCoreApplication::translate("Conjugation", text);
}

// Katakana as hiragana, so a row test reads both scripts; anything else as it is.
char16_t asHiragana(QChar c)
{
    const char16_t u = c.unicode();
    // The two kana blocks run in the same order at a fixed distance of 0x60, so one subtraction
    // converts: ベ (U+30D9) becomes べ (U+3079). The long vowel mark lies past ヶ and stays as it is.
    return u >= u'ァ' && u <= u'ヶ' ? char16_t(u - (u'ァ' - u'ぁ')) : u;
}

bool isKana(QChar c)
{
    const char16_t u = asHiragana(c);
    return u >= u'ぁ' && u <= u'ゖ';
}

bool inRow(QChar c, std::u16string_view row)
{
    return row.find(asHiragana(c)) != std::u16string_view::npos;
}

// Each row lists the kana that share a vowel, with the voiced and small ones. Hiragana is enough,
// because inRow converts the character before searching.
constexpr std::u16string_view aRow = u"ぁあかがさざただなはばぱまゃやらゎわ";
constexpr std::u16string_view iRow = u"ぃいきぎしじちぢにひびぴみりゐ";
constexpr std::u16string_view eRow = u"ぇえけげせぜてでねへべぺめれゑ";

// The kana before the final る, when the text shows one.
std::optional<QChar> kanaBeforeRu(const QString &text)
{
    // The length is tested first, so a lone る does not read before the start of the text. 食べる
    // gives べ; 帰る gives nothing, because a kanji does not show its vowel.
    if (text.size() < 2 || !text.endsWith(u'る') || !isKana(text.at(text.size() - 2)))
        return std::nullopt;
    return text.at(text.size() - 2);
}

} // namespace

const QList<PosChoice> &posChoices()
{
    // The order is the picker's order, and ConjugationModel::manualPosIndex returns positions in
    // it. A code added here also needs its endings in fitsClass, or each text would be refused for
    // it.
    static const QList<PosChoice> choices{
        {"v1", QT_TRANSLATE_NOOP("Conjugation", "Ichidan (~る)")},
        {"v5k", QT_TRANSLATE_NOOP("Conjugation", "Godan ~く")},
        {"v5g", QT_TRANSLATE_NOOP("Conjugation", "Godan ~ぐ")},
        {"v5s", QT_TRANSLATE_NOOP("Conjugation", "Godan ~す")},
        {"v5t", QT_TRANSLATE_NOOP("Conjugation", "Godan ~つ")},
        {"v5n", QT_TRANSLATE_NOOP("Conjugation", "Godan ~ぬ")},
        {"v5b", QT_TRANSLATE_NOOP("Conjugation", "Godan ~ぶ")},
        {"v5m", QT_TRANSLATE_NOOP("Conjugation", "Godan ~む")},
        {"v5r", QT_TRANSLATE_NOOP("Conjugation", "Godan ~る")},
        {"v5u", QT_TRANSLATE_NOOP("Conjugation", "Godan ~う")},
        {"v5k-s", QT_TRANSLATE_NOOP("Conjugation", "Godan ~く special (行く)")},
        {"v5aru", QT_TRANSLATE_NOOP("Conjugation", "Godan ~ある")},
        {"vs", QT_TRANSLATE_NOOP("Conjugation", "Irregular する")},
        {"vs-s", QT_TRANSLATE_NOOP("Conjugation", "Irregular する, one kanji (愛する)")},
        {"v1-s", QT_TRANSLATE_NOOP("Conjugation", "Ichidan くれる")},
        {"vk", QT_TRANSLATE_NOOP("Conjugation", "Irregular 来る")},
    };
    return choices;
}

// This order is the order of the rows on the page. Each key is looked up in the result, so a key
// the core library does not use would simply yield no row.
const QList<FormEntry> &formOrder()
{
    static const QList<FormEntry> forms{
        {"masu", QT_TRANSLATE_NOOP("Conjugation", "Polite ます"),
         QT_TRANSLATE_NOOP("Conjugation", "Present/future affirmative")},
        {"masen", QT_TRANSLATE_NOOP("Conjugation", "Polite ません"),
         QT_TRANSLATE_NOOP("Conjugation", "Polite negative")},
        {"mashita", QT_TRANSLATE_NOOP("Conjugation", "Polite ました"),
         QT_TRANSLATE_NOOP("Conjugation", "Polite past")},
        {"masendeshita", QT_TRANSLATE_NOOP("Conjugation", "Polite ませんでした"),
         QT_TRANSLATE_NOOP("Conjugation", "Polite past negative")},
        {"te", QT_TRANSLATE_NOOP("Conjugation", "Te form"),
         QT_TRANSLATE_NOOP("Conjugation", "Connect sentences, request (~てください)")},
        {"ta", QT_TRANSLATE_NOOP("Conjugation", "Ta form"),
         QT_TRANSLATE_NOOP("Conjugation", "Short past (~たことがある)")},
        {"tara", QT_TRANSLATE_NOOP("Conjugation", "Tara form"),
         QT_TRANSLATE_NOOP("Conjugation", "After / if (~たら)")},
        {"nai", QT_TRANSLATE_NOOP("Conjugation", "Nai form"),
         QT_TRANSLATE_NOOP("Conjugation", "Short negative (~ないでください)")},
        {"nakatta", QT_TRANSLATE_NOOP("Conjugation", "Nakatta form"),
         QT_TRANSLATE_NOOP("Conjugation", "Short past negative")},
        {"potential", QT_TRANSLATE_NOOP("Conjugation", "Potential form"),
         QT_TRANSLATE_NOOP("Conjugation", "Potential (~られる / ~る)")},
        {"volitional", QT_TRANSLATE_NOOP("Conjugation", "Volitional form"),
         QT_TRANSLATE_NOOP("Conjugation", "Volitional (~よう / ~おう)")},
        {"passive", QT_TRANSLATE_NOOP("Conjugation", "Passive form"),
         QT_TRANSLATE_NOOP("Conjugation", "Passive (~られる / ~れる)")},
        {"causative", QT_TRANSLATE_NOOP("Conjugation", "Causative form"),
         QT_TRANSLATE_NOOP("Conjugation", "Causative (~させる / ~せる)")},
        {"ba", QT_TRANSLATE_NOOP("Conjugation", "Conditional form"),
         QT_TRANSLATE_NOOP("Conjugation", "If… then… (~えば / ~れば)")},
        {"imperative", QT_TRANSLATE_NOOP("Conjugation", "Imperative form"),
         QT_TRANSLATE_NOOP("Conjugation", "Imperative (~ろ / ~い)")},
    };
    return forms;
}

bool fitsClass(const QString &typed, const QString &code)
{
    // The endings of each class of the picker.
    static const QHash<QString, QStringList> endings{
        {QStringLiteral("v1"), {QStringLiteral("る")}},
        {QStringLiteral("v5k"), {QStringLiteral("く")}},
        {QStringLiteral("v5g"), {QStringLiteral("ぐ")}},
        {QStringLiteral("v5s"), {QStringLiteral("す")}},
        {QStringLiteral("v5t"), {QStringLiteral("つ")}},
        {QStringLiteral("v5n"), {QStringLiteral("ぬ")}},
        {QStringLiteral("v5b"), {QStringLiteral("ぶ")}},
        {QStringLiteral("v5m"), {QStringLiteral("む")}},
        {QStringLiteral("v5r"), {QStringLiteral("る")}},
        {QStringLiteral("v5u"), {QStringLiteral("う")}},
        {QStringLiteral("v5k-s"), {QStringLiteral("行く"), QStringLiteral("いく")}},
        {QStringLiteral("v5aru"), {QStringLiteral("る")}},
        {QStringLiteral("vs"), {QStringLiteral("する")}},
        {QStringLiteral("vs-s"), {QStringLiteral("する")}},
        {QStringLiteral("v1-s"), {QStringLiteral("る")}},
        {QStringLiteral("vk"), {QStringLiteral("来る"), QStringLiteral("くる")}},
    };
    const QString text = canonicalText(typed);
    // An unknown code gives an empty list of endings, and any_of over nothing is false, so the
    // text is refused.
    const QStringList ends = endings.value(code);
    // An ending may be longer than one kana: 書く passes for v5k but not for v5k-s, which asks for
    // 行く or いく.
    if (!std::ranges::any_of(ends, [&](const QString &end) { return text.endsWith(end); }))
        return false;
    const std::optional<QChar> before = kanaBeforeRu(text);
    // An ichidan verb has an i or e sound before る, so 食べる passes and 分かる does not. When no kana
    // shows, as in 帰る, the spelling cannot decide and the user's choice stands.
    if (code == QLatin1String("v1") || code == QLatin1String("v1-s"))
        return !before || inRow(*before, iRow) || inRow(*before, eRow);
    // Here the kana has to be visible: くださる passes through さ, while a kanji directly before る is
    // refused.
    if (code == QLatin1String("v5aru"))
        return before && inRow(*before, aRow);
    if (code == QLatin1String("vs-s")) {
        // One kanji before する (愛する), not a longer noun (勉強する).
        const QList<uint> stem = text.chopped(2).toUcs4();
        // The size test comes first because a bare する leaves an empty stem, on which first() must
        // not be called.
        return stem.size() == 1 && QChar::script(char32_t(stem.first())) == QChar::Script_Han;
    }
    // The other classes are judged by their ending alone, so 食べる is accepted as v5r too.
    return true;
}

QList<FormRow> formRows(const ConjugationResult &result)
{
    QList<FormRow> rows;
    for (const FormEntry &entry : formOrder()) {
        const std::optional<ConjugatedForm> form = result.form(QString::fromLatin1(entry.key));
        if (!form)
            continue;
        // The reading is blanked when it repeats the expression, but the spoken text still uses
        // it. 食べます is shown with たべます and spoken as たべます; a form without a reading is spoken from
        // its expression.
        rows.append({conjugationTr(entry.label), conjugationTr(entry.hint), form->expression,
                     form->reading == form->expression ? QString() : form->reading,
                     form->reading.isEmpty() ? form->expression : form->reading});
    }
    return rows;
}

QString groupLabel(const QString &group)
{
    static const QList<std::pair<const char *, const char *>> captions{
        {"ichidan", QT_TRANSLATE_NOOP("Conjugation", "Ichidan")},
        {"godan", QT_TRANSLATE_NOOP("Conjugation", "Godan")},
        {"suru", QT_TRANSLATE_NOOP("Conjugation", "する (irregular)")},
        {"kuru", QT_TRANSLATE_NOOP("Conjugation", "来る (irregular)")},
        {"aru", QT_TRANSLATE_NOOP("Conjugation", "ある (irregular)")},
        {"iku", QT_TRANSLATE_NOOP("Conjugation", "行く (special)")},
    };
    for (const auto &[known, caption] : captions) {
        if (group == QLatin1String(known))
            return conjugationTr(caption);
    }
    // A group without a caption is shown by its own code, so the caption does not go blank.
    return group;
}

std::optional<std::size_t> chooseHit(const std::vector<VocabDTO> &hits, const QString &typed)
{
    // An exact match anywhere in the list beats a verb placed before it, so this pass has to
    // finish before tags are considered. The match is taken whatever its tags are; the caller
    // checks whether it can be conjugated.
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (sameText(hits[i].expression, typed) || sameText(hits[i].reading, typed))
            return i;
    }
    // With no exact match, the first hit tagged as a verb is taken, in the order the service gave.
    // An empty list falls through both passes to none.
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (study::hasVerbTag(hits[i].pos))
            return i;
    }
    return std::nullopt;
}

QString failureText(const QString &typed)
{
    // The typed text is joined in with +, not with arg(), so a text such as "%1" appears as it was
    // typed.
    return QString::fromUtf8("「") + typed +
           QString::fromUtf8("」can't be conjugated — try another verb class below.");
}

} // namespace tanviro::conjugation
