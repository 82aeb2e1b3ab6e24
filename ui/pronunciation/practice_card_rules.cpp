/*
 * Turns a scored speech attempt into the values a view can draw: colour names, bar sizes and
 * QVariant maps and lists. resultValue colours the whole attempt through gradeColorToken and each
 * mora through moraColorToken, so the view needs no enum knowledge. The functions keep no state
 * and depend on their arguments alone, so they can be called in any order.
 */
#include "pronunciation/practice_card_rules.h"

#include <algorithm>

namespace tanviro::pronunciation {

QString gradeColorToken(SpeechEvaluationResult::Grade grade)
{
    switch (grade) {
    case SpeechEvaluationResult::Grade::s:
    case SpeechEvaluationResult::Grade::a:
        return QStringLiteral("matcha");
    case SpeechEvaluationResult::Grade::b:
        return QStringLiteral("action");
    case SpeechEvaluationResult::Grade::c:
        return QStringLiteral("ochre");
    case SpeechEvaluationResult::Grade::d:
        // D leaves the switch and shares the final return, which also gives a value outside the
        // enumerators a colour. moraColorToken treats error the same way.
        break;
    }
    return QStringLiteral("sakura");
}

QString moraColorToken(MoraScore::Status status)
{
    switch (status) {
    case MoraScore::Status::perfect:
        return QStringLiteral("matcha");
    case MoraScore::Status::good:
        return QStringLiteral("action");
    case MoraScore::Status::warning:
        return QStringLiteral("ochre");
    case MoraScore::Status::error:
        break;
    }
    return QStringLiteral("sakura");
}

double waveformBarHeight(double level)
{
    // The floor applies up to a level of 3 / 160 = 0.01875, so silence still draws a bar. Above it
    // the height grows linearly, and 0.25 gives 40.
    return std::max(3.0, level * 4 * 40);
}

double waveformWidth(int count)
{
    // There is one gap fewer than there are bars. The guard matters because a count of 0 would
    // otherwise give -2.
    return count > 0 ? count * 3.0 + (count - 1) * 2.0 : 0.0;
}

QString sampleText(const QString &kanji, const QString &kana)
{
    return kana.isEmpty() ? kanji : kana;
}

QVariantMap resultValue(const SpeechEvaluationResult &result)
{
    QVariantList moras;
    moras.reserve(result.moraBreakdown.size());
    for (const MoraScore &mora : result.moraBreakdown)
        moras.append(QVariantMap{{QStringLiteral("mora"), mora.mora},
                                 {QStringLiteral("color"), moraColorToken(mora.status)}});
    // The keys are looked up by name from QML, so renaming one here breaks its reader without a
    // compile error.
    return {{QStringLiteral("overallScore"), result.overallScore},
            {QStringLiteral("grade"), gradeName(result.grade)},
            {QStringLiteral("gradeColor"), gradeColorToken(result.grade)},
            {QStringLiteral("phoneticScore"), result.phoneticScore},
            {QStringLiteral("moraAccuracyScore"), result.moraAccuracyScore},
            {QStringLiteral("rhythmScore"), result.rhythmScore},
            {QStringLiteral("fluencyScore"), result.fluencyScore},
            {QStringLiteral("transcript"), result.transcript},
            {QStringLiteral("feedbackText"), result.feedbackText},
            {QStringLiteral("moras"), moras}};
}

QVariantList tipsValue(const QList<SpeechScorer::CorrectionTip> &tips)
{
    QVariantList list;
    list.reserve(tips.size());
    for (const SpeechScorer::CorrectionTip &tip : tips)
        list.append(QVariantMap{{QStringLiteral("title"), tip.title},
                                {QStringLiteral("detail"), tip.detail},
                                {QStringLiteral("example"), tip.example.value_or(QString())}});
    return list;
}

} // namespace tanviro::pronunciation
