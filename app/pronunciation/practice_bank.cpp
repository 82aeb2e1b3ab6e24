/*
 * Supplies the fixed list of practice words and the categories they are sorted under, and reads
 * accent numbers out of their pitch labels. The number is not stored on its own: an item carries a
 * label such as "Odaka [2] (L-H)", and pitchNumber() parses it through pitchNumberOf() at each
 * call. Both lists are built on first use and shared by reference from then on. Items and
 * categories are tied together by equal display text, not by a key.
 */
#include "practice_bank.h"

#include <QCoreApplication>

namespace tanviro {
namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PracticeBank", text);
}

} // namespace

// Empty when the label has no usable number, which is not the same as 0, the number of a flat
// word.
std::optional<int> PracticeItem::pitchNumber() const
{
    return PracticeBank::pitchNumberOf(pitch);
}

namespace PracticeBank {

// Traced on "Atamadaka [1] (H-L)": the brackets are at 10 and 12, so mid(11, 1) gives "1" and the
// result is 1. A negative number is returned as it stands; PitchAccent::analyze() treats it as no
// override.
std::optional<int> pitchNumberOf(const QString &pitchLabel)
{
    // Both searches run from the end, so with several bracket pairs the last one counts.
    const qsizetype open = pitchLabel.lastIndexOf(QLatin1Char('['));
    const qsizetype close = pitchLabel.lastIndexOf(QLatin1Char(']'));
    // The order test rejects "] [", where the last closing bracket comes before the opening one
    // and the length computed below would be negative.
    if (open < 0 || close < 0 || open >= close)
        return std::nullopt;
    const QString inside = pitchLabel.mid(open + 1, close - open - 1);
    if (inside.isEmpty())
        return std::nullopt;
    // An optional sign and ASCII digits only.
    qsizetype i = (inside[0] == QLatin1Char('+') || inside[0] == QLatin1Char('-')) ? 1 : 0;
    // A sign with no digits after it is not a number.
    if (i == inside.size())
        return std::nullopt;
    // This check is stricter than toInt(), which skips surrounding blanks: "[ 4]" has to give no
    // number.
    for (; i < inside.size(); ++i) {
        if (inside[i] < QLatin1Char('0') || inside[i] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int value = inside.toInt(&ok, 10);
    // After the digit check, `ok` is false when the value does not fit an int, so an overlong
    // number gives no result instead of a wrong one.
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The texts are translated when the list is first built and keep that language. Four of them are
// repeated in items(); the first and the last have no items there.
const QStringList &categories()
{
    static const QStringList list = {
        tr("All"),      tr("Geminate (っ)"), tr("Long vowel (ー)"), QStringLiteral("Pitch Accent"),
        tr("Dialogue"), tr("Manual entry"),
    };
    return list;
}

const QList<PracticeItem> &items()
{
    // The fields are positional: the seventh value is the label that pitchNumber() parses. Tips
    // contain square brackets as well, but they are not parsed. The ids run from 1 in list order,
    // so the item with id 11 is at index 10; the tests rely on that.
    static const QList<PracticeItem> list = [] {
        // These four texts must stay identical to their entries in categories(), including whether
        // they pass through tr(). If one side changed alone, its items would belong to no listed
        // category.
        const QString geminate = tr("Geminate (っ)");
        const QString longVowel = tr("Long vowel (ー)");
        const QString pitch = QStringLiteral("Pitch Accent");
        const QString dialogue = tr("Dialogue");
        return QList<PracticeItem>{
            {1, geminate, QStringLiteral("切手"), QStringLiteral("きって"), QStringLiteral("kitte"),
             tr("Postage stamp"), QStringLiteral("Heiban [0]"),
             tr("Hold silence for exactly 1 mora at the geminate [っ] — do not blend it.")},
            {2, geminate, QStringLiteral("学校"), QStringLiteral("がっこう"), QStringLiteral("gakkou"),
             tr("School"), QStringLiteral("Heiban [0]"),
             tr("Pause one mora after [が], then release [こ] with the long [う].")},
            {3, geminate, QStringLiteral("雑誌"), QStringLiteral("ざっし"), QStringLiteral("zasshi"),
             tr("Magazine"), QStringLiteral("Heiban [0]"),
             tr("Block the airflow for one beat before pronouncing [し].")},
            {4, geminate, QStringLiteral("一杯"), QStringLiteral("いっぱい"), QStringLiteral("ippai"),
             tr("One cup, brimming"), QStringLiteral("Atamadaka [1]"),
             tr("Close lips tightly on [っ] before releasing [ぱ].")},
            {5, longVowel, QStringLiteral("お祖母さん"), QStringLiteral("おばあさん"),
             QStringLiteral("obaasan"), tr("Old lady (long vowel)"), QStringLiteral("Nakadaka [2]"),
             tr("Hold [ば] for a full 2 morae to avoid confusion with [おばさん - aunt].")},
            {6, longVowel, QStringLiteral("東京"), QStringLiteral("とうきょう"), QStringLiteral("toukyou"),
             tr("Tokyo, the capital"), QStringLiteral("Heiban [0]"),
             tr("Both syllables have long vowels: [と-う] and [きょ-う].")},
            {7, longVowel, QStringLiteral("飛行機"), QStringLiteral("ひこうき"), QStringLiteral("hikouki"),
             tr("Airplane"), QStringLiteral("Nakadaka [2]"),
             tr("Stretch the long vowel [こ-う]; end [き] crisply.")},
            {8, pitch, QStringLiteral("雨"), QStringLiteral("あめ"), tr("ame (Rain)"),
             tr("Rain (High → Low)"), QStringLiteral("Atamadaka [1] (H-L)"),
             tr("Start high on [あ], then drop low on [め].")},
            {9, pitch, QStringLiteral("飴"), QStringLiteral("あめ"), tr("ame (Candy)"),
             tr("Candy (Low → High)"), QStringLiteral("Heiban [0] (L-H)"),
             tr("Start low on [あ], then rise high on [め].")},
            {10, pitch, QStringLiteral("箸"), QStringLiteral("はし"), tr("hashi (Chopsticks)"),
             tr("A pair of eating chopsticks"), QStringLiteral("Atamadaka [1] (H-L)"),
             tr("High on [は], drops low on [し].")},
            {11, pitch, QStringLiteral("橋"), QStringLiteral("はし"), tr("hashi (Bridge)"),
             tr("Bridge over the river"), QStringLiteral("Odaka [2] (L-H)"),
             tr("Low on [は], high on [し].")},
            {12, dialogue, QStringLiteral("初めまして"), QStringLiteral("はじめまして"),
             QStringLiteral("hajimemashite"), tr("Nice to meet you"), QStringLiteral("Nakadaka [4]"),
             tr("Speak smoothly and softly, easing the pitch down at the end.")},
            {13, dialogue, QStringLiteral("ありがとうございます"), QStringLiteral("ありがとうございます"),
             QStringLiteral("arigatou gozaimasu"), tr("Thank you very much"), QStringLiteral("Nakadaka [2]"),
             tr("Long vowel on [とう] — keep a formal, polite tone.")},
        };
    }();
    return list;
}

} // namespace PracticeBank
} // namespace tanviro
