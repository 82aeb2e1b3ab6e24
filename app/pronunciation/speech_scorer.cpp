/*
 * Scores a spoken attempt by comparing the recognised text with the target kana, then turns that
 * score into advice. evaluate strips blanks from both texts, takes their edit distance as the
 * phonetic score and compares their morae position by position; text lengths and voice level give
 * the rhythm score, and fluency and overall blend the rest. correctionGuide reads a finished
 * result, so evaluate runs first, and adds tips drawn from the spelling of the target. No state is
 * kept between calls apart from static constants.
 */
#include "speech_scorer.h"

#include "graphemes.h"
#include "pitch_accent.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tanviro {
namespace {

// Looks messages up under the fixed context "SpeechScorer", because these free functions have no
// QObject class to supply one. Translations stored under that context are not found if the string
// changes.
QString tr(const char *text)
{
    return QCoreApplication::translate("SpeechScorer", text);
}

// Half away from zero, as std::round does.
int nearest(double value)
{
    return int(std::round(value));
}

// Splits first and then composes each character, so か followed by a combining voiced mark equals
// the single character が. Composition does not fold scripts: カ and か stay different.
QStringList comparableCharacters(const QString &text)
{
    QStringList out = graphemes(text);
    for (QString &character : out)
        character = character.normalized(QString::NormalizationForm_C);
    return out;
}

QString cleaned(const QString &text)
{
    // The Unicode option makes \s match the ideographic space U+3000 too. A blank left in either
    // text would count as an edit and lengthen the text.
    static const QRegularExpression blanks(QStringLiteral("[\\s・]"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    out.remove(blanks);
    return out;
}

// Searches anywhere in the text, so a pattern that must stand alone has to bring its own anchors.
bool matches(const QString &text, const QString &pattern)
{
    const QRegularExpression re(pattern, QRegularExpression::UseUnicodePropertiesOption);
    return re.match(text).hasMatch();
}

} // namespace

QString moraStatusName(MoraScore::Status status)
{
    switch (status) {
    case MoraScore::Status::perfect:
        return QStringLiteral("perfect");
    case MoraScore::Status::good:
        return QStringLiteral("good");
    case MoraScore::Status::warning:
        return QStringLiteral("warning");
    case MoraScore::Status::error:
        return QStringLiteral("error");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new status lacks a case.
    return {};
}

QString gradeName(SpeechEvaluationResult::Grade grade)
{
    // Indexed by enumerator value: the entries must keep the declaration order of Grade, and a new
    // grade needs an entry here or the index runs past the end.
    static const char *const names[] = {"S", "A", "B", "C", "D"};
    return QLatin1String(names[int(grade)]);
}

namespace SpeechScorer {

QString tipKindName(CorrectionTip::Kind kind)
{
    // The same positional rule as in gradeName: sokuon has the value 1 and picks the second entry.
    static const char *const names[] = {"chouon", "sokuon", "hatsuon", "particle", "phonetic", "general"};
    return QLatin1String(names[int(kind)]);
}

// Dynamic programming over two rows instead of a full table. For きょ against こ the last column goes
// 1 (start row), 1 (after き), 2 (after ょ), so the distance is 2.
int levenshtein(const QString &a, const QString &b)
{
    const QStringList x = comparableCharacters(a);
    const QStringList y = comparableCharacters(b);
    if (x.isEmpty())
        return int(y.size());
    if (y.isEmpty())
        return int(x.size());
    std::vector<int> previous(y.size() + 1);
    std::vector<int> current(y.size() + 1);
    // The start row: reaching the first j characters of `b` from an empty text takes j insertions.
    for (qsizetype j = 0; j <= y.size(); ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= x.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const int substitution = previous[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            // The cheapest of dropping a character of `a`, inserting one of `b`, or replacing one,
            // which is free when both are equal.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        // The finished row becomes `previous`, which is why the result is read from there and not
        // from `current`.
        std::swap(previous, current);
    }
    return previous[y.size()];
}

// For がっこう heard as がこう at level 0.3 the scores are phonetic 75, mora 62, rhythm 78, fluency 73
// and overall 72, grade B.
SpeechEvaluationResult evaluate(const QString &targetKana, const QString &transcript,
                                std::optional<double> audioRms)
{
    const QString target = cleaned(targetKana);
    const QString heard = cleaned(transcript);
    const QStringList expectedMoras = PitchAccent::splitIntoMoras(target);
    const QStringList heardMoras = PitchAccent::splitIntoMoras(heard);
    const qsizetype targetLength = graphemeCount(target);
    const qsizetype heardLength = graphemeCount(heard);

    SpeechEvaluationResult result;
    const int distance = levenshtein(target, heard);
    // At least 1, so two empty texts do not divide by zero. In the example one edit over four
    // characters gives 1 - 1/4, hence 75.
    const double longest = double(std::max<qsizetype>(std::max(targetLength, heardLength), 1));
    result.phoneticScore = nearest(std::max(0.0, 1.0 - distance / longest) * 100.0);

    int accuracySum = 0;
    // Morae are paired by index, not aligned, so one dropped sound shifts all later pairs. Heard
    // morae beyond the target's count get no row here, though they still affect the distance and
    // the lengths.
    for (qsizetype i = 0; i < expectedMoras.size(); ++i) {
        const QString &expected = expectedMoras[i];
        MoraScore score;
        score.expected = expected;
        if (i >= heardMoras.size()) {
            score.mora = expected;
            score.accuracy = 20;
            score.status = MoraScore::Status::error;
            score.missingOrSwallowed = true;
            score.feedback = tr("Missing or swallowed sound [%1]").arg(expected);
        } else {
            const QString &got = heardMoras[i];
            score.mora = got;
            // The distance is counted in characters within the mora: きょ heard as き is one edit
            // (65), heard as こ two (30). One single-character mora against another can differ by
            // at most one edit.
            if (levenshtein(expected, got) == 0) {
                score.accuracy = 100;
                score.status = MoraScore::Status::perfect;
                score.feedback = tr("Correct sound [%1]").arg(expected);
            } else if (levenshtein(expected, got) == 1) {
                score.accuracy = 65;
                score.status = MoraScore::Status::warning;
                score.feedback = tr("Sound [%1] close to [%2]").arg(got, expected);
            } else {
                score.accuracy = 30;
                score.status = MoraScore::Status::error;
                score.feedback = tr("Pronounced off as [%1]").arg(got);
            }
        }
        accuracySum += score.accuracy;
        result.moraBreakdown.append(score);
    }

    // Without a level the full factor applies, but `voiceLevel` stays unset, so callers can tell
    // "not measured" from a measured 1.0. Levels of 0.25 and above reach the full factor.
    double voice = 1.0;
    if (audioRms) {
        voice = std::max(std::min(*audioRms * 4.0, 1.0), 0.0);
        result.voiceLevel = voice;
    }

    // Integer division drops the fraction: (100 + 65 + 65 + 20) / 4 gives 62, not 62.5.
    const int meanAccuracy = accuracySum / int(std::max<qsizetype>(expectedMoras.size(), 1));
    const double scaled = meanAccuracy * (0.85 + 0.15 * voice);
    // Silence costs at most 15 percent of the mean, and the score has a floor of 40. An attempt
    // with nothing heard at level 0 therefore still gets 40 here and 11 overall.
    result.moraAccuracyScore = scaled >= 40.0 ? nearest(std::min(scaled, 100.0)) : 40;

    const double lo = double(std::min(heardLength, targetLength));
    const double hi = double(std::max<qsizetype>(std::max(heardLength, targetLength), 1));
    // Up to 10 points come from the voice and 90 from the length ratio: 10 + 3/4 * 90 = 77.5,
    // rounded to 78.
    result.rhythmScore = nearest(10.0 * voice + (lo / hi) * 90.0);

    // Built from the three rounded scores above, so it must follow them and come before the
    // overall score, which uses it. The brackets fix the order of the additions, which can decide
    // a value lying close to a half.
    result.fluencyScore =
        nearest((0.3 * result.rhythmScore + 0.5 * result.phoneticScore) + 0.2 * result.moraAccuracyScore);
    result.overallScore = nearest(
        ((0.45 * result.phoneticScore + 0.25 * result.moraAccuracyScore) + 0.15 * result.rhythmScore) +
        0.15 * result.fluencyScore);

    using Grade = SpeechEvaluationResult::Grade;
    // The thresholds are tested from high to low against the rounded score, so 89.5 before
    // rounding already earns an S.
    if (result.overallScore >= 90) {
        result.grade = Grade::s;
        result.feedbackText = tr("Excellent! Clear pronunciation, full morae and correct long vowels.");
    } else if (result.overallScore >= 80) {
        result.grade = Grade::a;
        result.feedbackText = tr("Great! Natural tone, clear and easy to hear.");
    } else if (result.overallScore >= 65) {
        result.grade = Grade::b;
        result.feedbackText =
            tr("Conversational level reached! Watch long vowels and geminates on a few morae.");
    } else if (result.overallScore >= 50) {
        result.grade = Grade::c;
        result.feedbackText = tr("Needs work: listen to the native model again and keep the rhythm.");
    } else {
        result.grade = Grade::d;
        result.feedbackText = tr("Could not recognize the word: speak louder and clearer into the mic.");
    }

    // The placeholder is put in only after scoring, so its characters never count as heard sounds.
    // It is localised text, so an empty transcript cannot be recognised with isEmpty() on the
    // result.
    result.transcript = heard.isEmpty() ? tr("(No audio captured)") : heard;
    result.targetKana = target;
    return result;
}

// Tips are appended in a fixed order: sound errors, long vowel, geminate, nasal, particles, then
// praise. The spelling rules look at the target alone and fire even for a perfect attempt.
QList<CorrectionTip> correctionGuide(const QString &targetText, const QString &targetReading,
                                     const SpeechEvaluationResult &result)
{
    using Kind = CorrectionTip::Kind;
    QList<CorrectionTip> tips;
    const QString whole = targetText + QLatin1Char(' ') + targetReading;

    QStringList missing;
    QStringList wrong;
    for (const MoraScore &score : result.moraBreakdown) {
        // Morae with a warning give no tip. For がっこう heard as がこう only the final う, which has no
        // partner, is reported.
        if (score.status != MoraScore::Status::error)
            continue;
        if (score.missingOrSwallowed)
            missing.append(score.expected);
        else
            wrong.append(QStringLiteral("[%1 ➔ %2]").arg(score.expected, score.mora));
    }
    if (!missing.isEmpty()) {
        tips.append(
            {Kind::phonetic, tr("Swallowed or missing sounds: [%1]").arg(missing.join(QStringLiteral(", "))),
             tr("In Japanese every mora has equal duration. Pronounce each one distinctly and clearly — "
                "never slide through."),
             std::nullopt});
    }
    if (!wrong.isEmpty()) {
        tips.append(
            {Kind::phonetic, tr("Not quite right: %1").arg(wrong.join(QStringLiteral(", "))),
             tr("Watch your mouth shape: H-row sounds (ha/hi/fu/he/ho) breathe softly from the palate; "
                "R-row sounds (ra/ri/ru/re/ro) curl the tongue tip to the upper gum — no trill."),
             std::nullopt});
    }
    // Pairs of a hiragana and the vowel that lengthens it, such as こう in がっこう. It is tried on the
    // reading only, while the mark ー is looked for in the text and the reading.
    static const QString longVowel = QStringLiteral(
        "[あかさたなはまやらわ]あ|[いきしちにひみり]い|[うくすつぬふむゆる]う|[えけせてねへめれ]え|"
        "[おこそとのほもよろ]う|[おこそとのほもよろ]お");
    if (whole.contains(QStringLiteral("ー")) || matches(targetReading, longVowel)) {
        tips.append(
            {Kind::chouon, tr("Long vowel rule (長音 - Chouon)"),
             tr("This word has a long vowel: hold it for a full 2 morae. Cutting it short changes the "
                "meaning."),
             tr("e.g. おじいさん (grandfather, 2 morae on i) vs おじさん (uncle, 1 mora).")});
    }
    if (whole.contains(QStringLiteral("っ")) || whole.contains(QStringLiteral("ッ"))) {
        tips.append(
            {Kind::sokuon, tr("Geminate rule (促音 - Sokuon [っ])"),
             tr("On [っ], hold your breath for exactly one mora, then burst into the next consonant (K, S, "
                "T, P)."),
             tr("e.g. きって (kitte - stamp) needs a one-mora pause before [te].")});
    }
    if (whole.contains(QStringLiteral("ん")) || whole.contains(QStringLiteral("ン"))) {
        tips.append(
            {Kind::hatsuon, tr("Nasal [ん] rule (Hatsuon)"),
             tr("[ん] counts as its own mora with one syllable of duration. It adapts to the next sound: "
                "lips close before m/b/p; tongue tip touches before t/d/n; at sentence end it releases "
                "softly from the palate."),
             std::nullopt});
    }
    // Only a は standing alone between blanks or text ends counts, so わたし は がくせい matches and はな
    // does not. This needs the text with its spaces, not the cleaned target.
    if (matches(targetText, QStringLiteral("(^|\\s)は(\\s|$)"))) {
        tips.append({Kind::particle, tr("Topic particle [は] rule"),
                     tr("When は is the topic particle it must be pronounced \"wa\" (わ), never \"ha\"."),
                     std::nullopt});
    }
    if (targetText.contains(QStringLiteral("を"))) {
        tips.append({Kind::particle, tr("Object particle [を] rule"),
                     tr("を is pronounced \"o\" (お) in standard Tokyo speech — natural lips, never \"wo\"."),
                     std::nullopt});
    }
    if (targetText.contains(QStringLiteral("へ"))) {
        tips.append({Kind::particle, tr("Direction particle [へ] rule"),
                     tr("When へ is the direction particle it is pronounced \"e\" (え), never \"he\"."),
                     std::nullopt});
    }
    // Praise needs both a high score and an empty list, so a word with ん, for example, never gets
    // it.
    if (tips.isEmpty() && result.overallScore >= 85) {
        tips.append(
            {Kind::general, tr("Very accurate pronunciation!"),
             tr("Great intonation and clear pronunciation. Keep a natural pace and read with confidence!"),
             std::nullopt});
    }
    return tips;
}

} // namespace SpeechScorer
} // namespace tanviro
