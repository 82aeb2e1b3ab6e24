#pragma once

// The course catalogue and one lesson's whole content as the service sends
// them: the books of the roadmap, the lessons of a book, a lesson workspace
// (words, kanji, grammar, reading text, quiz) and sentence patterns.

#include "coding/wire_json.h"
#include "models/card.h"
#include "records/dictionary.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tanviro {

struct CourseSummaryDTO
{
    QString id;
    QString level;
    QString title;
    QString descriptionVi;
    qint64 totalLessons = 0;
    qint64 vocabCount = 0;
    qint64 kanjiCount = 0;
    qint64 grammarCount = 0;

    static CourseSummaryDTO fromJson(const nlohmann::json &json); // throws RecordDecodeError
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const CourseSummaryDTO &, const CourseSummaryDTO &) = default;
};

struct CourseLessonDTO
{
    qint64 lessonNo = 0;
    QString title;
    QString descriptionVi;
    qint64 vocabCount = 0;
    qint64 kanjiCount = 0;
    qint64 grammarCount = 0;
    bool isReviewBlock = false;

    static CourseLessonDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const CourseLessonDTO &, const CourseLessonDTO &) = default;
};

struct LessonVocabItemDTO
{
    QString id;
    QString expr;
    QString reading;
    QString hv; // may be empty
    QString meaning;
    QString exJa; // may be empty
    QString exVi; // may be empty
    std::optional<QString> mnemonic;
    std::optional<QString> imageUrl;
    std::optional<GlossMap> glossI18n;
    std::optional<QStringList> pos;

    // The study card of this word: never reviewed, due at `now`, level empty.
    Card card(const QDateTime &now) const;

    static LessonVocabItemDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const LessonVocabItemDTO &, const LessonVocabItemDTO &) = default;
};

struct LessonKanjiItemDTO
{
    QString ch;
    QString hv;
    QString on;         // the on reading(s) as one text
    QString kun;        // the kun reading(s) as one text
    qint64 strokes = 0; // 0 or less when not given
    QString radical;
    QString meaning;
    QString mnemonic; // may be empty
    std::optional<QString> imageUrl;
    std::optional<std::vector<RelatedWordDTO>> relatedWords;

    // The study card of this kanji: reading kun, " ・ ", on (the non-empty
    // ones); never reviewed, due at `now`, level empty.
    Card card(const QDateTime &now) const;
    // The dictionary record of this kanji at the given level (for the writing
    // worksheet). Empty texts become empty lists or none, never [""].
    KanjiDTO toKanjiDTO(const QString &level) const;

    static LessonKanjiItemDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const LessonKanjiItemDTO &, const LessonKanjiItemDTO &) = default;
};

struct LessonGrammarExampleDTO
{
    QString ja;
    QString vi;

    static LessonGrammarExampleDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const LessonGrammarExampleDTO &, const LessonGrammarExampleDTO &) = default;
};

struct LessonGrammarItemDTO
{
    QString id;
    QString pattern;
    QString meaning;
    QString usage;
    QString formula;
    std::vector<LessonGrammarExampleDTO> examples;
    std::optional<QString> mnemonic;
    std::optional<QString> reading;

    // The study card of this grammar point, with its first example; never
    // reviewed, due at `now`, level empty.
    Card card(const QDateTime &now) const;

    static LessonGrammarItemDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const LessonGrammarItemDTO &, const LessonGrammarItemDTO &) = default;
};

struct LessonReadingDTO
{
    QString title;
    QString passageJa;
    QString passageVi;
    QString audioText; // the text to be spoken

    static LessonReadingDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const LessonReadingDTO &, const LessonReadingDTO &) = default;
};

struct LessonQuizDTO
{
    QString q;
    QStringList options;
    qint64 correct = 0; // the right option counting from 0
    QString explain;

    static LessonQuizDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const LessonQuizDTO &, const LessonQuizDTO &) = default;
};

struct LessonWorkspaceDTO
{
    QString courseId;
    qint64 lessonNo = 0;
    QString title;
    QString descriptionVi;
    bool isReviewBlock = false;
    std::vector<LessonVocabItemDTO> vocab;
    std::vector<LessonKanjiItemDTO> kanji;
    std::vector<LessonGrammarItemDTO> grammar;
    std::optional<LessonReadingDTO> reading;
    std::vector<LessonQuizDTO> quiz;

    // The lesson as a study deck: the word cards, then the kanji cards, then
    // the grammar cards, each in reply order; nothing sorted, filtered or
    // merged, so the deck always has one card per item.
    std::vector<Card> deckCards(const QDateTime &now) const;

    static LessonWorkspaceDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const LessonWorkspaceDTO &, const LessonWorkspaceDTO &) = default;
};

struct SentencePatternDTO
{
    qint64 id = 0;
    QString level;
    QString category;
    QString patternName;
    QString formulaStructure;
    QString sentenceJa;
    std::optional<QString> furigana;
    QString sentenceVi;
    std::optional<QString> sentenceEn;
    std::optional<QString> pitchPattern;
    std::optional<QString> usageNote;
    std::optional<qint64> lessonNo;

    static SentencePatternDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const SentencePatternDTO &, const SentencePatternDTO &) = default;
};

} // namespace tanviro
