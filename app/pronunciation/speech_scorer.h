#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tanviro {

// The score of one target mora in a spoken attempt.
struct MoraScore
{
    enum class Status { perfect, good, warning, error };

    QString mora;     // what was heard here; the expected mora when nothing was
    QString expected; // the target mora
    int accuracy = 0; // 100, 65, 30 or 20
    Status status = Status::perfect;
    QString feedback;
    bool missingOrSwallowed = false;

    friend bool operator==(const MoraScore &, const MoraScore &) = default;
};

// "perfect", "good", "warning" or "error".
QString moraStatusName(MoraScore::Status status);

// The grade of one spoken attempt against its target reading.
struct SpeechEvaluationResult
{
    enum class Grade { s, a, b, c, d };

    int overallScore = 0;
    Grade grade = Grade::d;
    int phoneticScore = 0;
    int moraAccuracyScore = 40;
    int rhythmScore = 0;
    int fluencyScore = 0;
    QList<MoraScore> moraBreakdown; // one per target mora, in order
    QString transcript;             // the cleaned transcript, or "(No audio captured)"
    QString targetKana;             // the cleaned target
    QString feedbackText;
    std::optional<double> voiceLevel; // the voice factor used, when a level was given

    friend bool operator==(const SpeechEvaluationResult &, const SpeechEvaluationResult &) = default;
};

// "S", "A", "B", "C" or "D".
QString gradeName(SpeechEvaluationResult::Grade grade);

// Scores spoken attempts and turns a score into correction tips. Pure; any thread.
namespace SpeechScorer {

// One correction tip of the guide.
struct CorrectionTip
{
    enum class Kind { chouon, sokuon, hatsuon, particle, phonetic, general };

    Kind type = Kind::general;
    QString title;
    QString detail;
    std::optional<QString> example;

    friend bool operator==(const CorrectionTip &, const CorrectionTip &) = default;
};

// "chouon", "sokuon", "hatsuon", "particle", "phonetic" or "general".
QString tipKindName(CorrectionTip::Kind kind);

// Grades what the recogniser heard against the kana the learner was asked to
// say; `audioRms` is the take's peak level (none: full voice factor).
SpeechEvaluationResult evaluate(const QString &targetKana, const QString &transcript,
                                std::optional<double> audioRms);

// The ordered correction tips for a result (possibly none).
QList<CorrectionTip> correctionGuide(const QString &targetText, const QString &targetReading,
                                     const SpeechEvaluationResult &result);

// Edit distance between two texts, counted in user-perceived characters
// (canonically equivalent characters are equal).
int levenshtein(const QString &a, const QString &b);

} // namespace SpeechScorer
} // namespace tanviro
