#pragma once

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tanviro {

// The four pitch-accent patterns of a Japanese word.
enum class PitchPatternType { heiban, atamadaka, nakadaka, odaka };

// "heiban", "atamadaka", "nakadaka" or "odaka".
QString pitchPatternName(PitchPatternType type);

// One mora of an analysed word: its kana, its pitch ('H' or 'L') and whether it
// is the last high mora before the drop.
struct MoraInfo
{
    QString mora;
    QChar pitch;
    bool isAccentKernel = false;

    friend bool operator==(const MoraInfo &, const MoraInfo &) = default;
};

// The pitch-accent pattern of one word, with its labels, the pitch of each mora
// and of a following particle, and the homophone note when the word has one.
struct PitchAccentInfo
{
    PitchPatternType type = PitchPatternType::heiban;
    int pitchNumber = 0;
    QString typeLabelVi;
    QString typeLabelJp;
    QString descriptionVi;
    QList<MoraInfo> moras;
    QChar particlePitch;
    std::optional<QString> pairNoteVi;

    friend bool operator==(const PitchAccentInfo &, const PitchAccentInfo &) = default;
};

// One word of a homophone set: its written form, accent number and meaning.
struct MinimalPairRecord
{
    QString kanji;
    int pitchNumber = 0;
    PitchPatternType type = PitchPatternType::heiban;
    QString meaningVi;
};

// Pitch-accent analysis of Japanese words and its two built-in tables. Pure;
// any thread (the tables are built once, thread-safely, on first use).
namespace PitchAccent {

// The morae of a reading: only kana and "ー" are kept; a kana joins one
// following small kana (ゃ, ゅ, ょ, ...); っ, ん and ー stand alone.
QStringList splitIntoMoras(const QString &text);

// The pattern of a word from its written form and kana reading (the written
// form stands in for an empty reading). A non-negative override is used as the
// accent number as it stands; otherwise the homophone and common-word tables
// decide, and an unknown word is flat.
PitchAccentInfo analyze(const QString &expression, const QString &reading,
                        std::optional<int> overridePitchNumber = std::nullopt);

// Common words by kana reading → accent number.
const QHash<QString, int> &commonVocabPitch();

// Homophone sets by kana reading, in their listed order.
const QHash<QString, QList<MinimalPairRecord>> &minimalPairs();

} // namespace PitchAccent
} // namespace tanviro
