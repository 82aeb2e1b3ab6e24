#pragma once

// The service's dictionary content: a word, a kanji (with the words that use
// it and its component breakdown) and a grammar point, as the vocabulary,
// kanji and grammar searches return them. Plain values; every operation is
// pure and may run on any thread.

#include "coding/wire_json.h"
#include "models/card.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tanviro {

struct VocabDTO
{
    qint64 id = 0;
    QString expression;
    QString reading;
    std::optional<QString> hanViet;
    QStringList glossVi;
    QStringList glossEn;
    std::optional<GlossMap> glossI18n;
    QStringList levels;
    std::optional<QStringList> imageUrls;
    std::optional<QStringList> pos;
    std::optional<QString> mnemonicVi;
    std::optional<QString> exampleJa;
    std::optional<QString> exampleVi;

    // glossI18n, completed with the first Vietnamese and English glosses under
    // "vi" and "en" where it has no such entry (existing entries, even empty
    // ones, are kept).
    GlossMap fullGlossMap() const;
    // The meaning for a gloss language: its alias in fullGlossMap, else the
    // "vi" entry (even empty), else "en", else empty text.
    QString displayMeaning(const QString &lang) const;
    // A study card for this word with the given memory. The level is the
    // preferred one when the word has it (or has no levels), else its first.
    Card card(const QString &glossLang, const std::optional<QString> &preferredLevel,
              const MemoryState &memory) const;

    static VocabDTO fromJson(const nlohmann::json &json); // throws RecordDecodeError
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const VocabDTO &, const VocabDTO &) = default;
};

// A word that uses a kanji.
struct RelatedWordDTO
{
    QString expression;
    QString reading;
    std::optional<QString> hanViet;
    QString meaning;
    std::optional<QString> level;

    static RelatedWordDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const RelatedWordDTO &, const RelatedWordDTO &) = default;
};

struct KanjiDTO
{
    // One component of a kanji, read from radicalBreakdownJson.
    struct RadicalPiece
    {
        std::optional<QString> ch; // JSON "char"
        std::optional<qint64> radicalId;
        std::optional<QString> hanViet;
        std::optional<QString> jaName;
        std::optional<QString> position;
        std::optional<QString> meaningVi;
        std::optional<bool> isStandard; // JSON "is_standard_radical"

        static RadicalPiece fromJson(const nlohmann::json &json);
        nlohmann::ordered_json toJson() const;
        friend bool operator==(const RadicalPiece &, const RadicalPiece &) = default;
    };

    QString ch;
    QString level;
    std::optional<qint64> strokes;
    QStringList onReadings;
    QStringList kunReadings;
    QStringList hanViet;
    QStringList meaningsVi;
    QStringList meaningsEn;
    std::optional<GlossMap> glossI18n;
    std::optional<QString> mnemonicVi;
    std::optional<QString> imageUrl;
    QStringList radicals;
    std::optional<QString> structureFormula;
    std::optional<QString> radicalBreakdownJson; // a JSON array of RadicalPiece objects, as text
    std::optional<std::vector<RelatedWordDTO>> relatedWords;

    // The pieces of radicalBreakdownJson; empty when it is absent or does not
    // decode as an array of pieces. Computed on every call.
    std::vector<RadicalPiece> radicalBreakdown() const;
    // The glossI18n alias, else the first English meaning for "en", else the
    // first Vietnamese meaning, else the first English one (or empty text).
    QString displayMeaning(const QString &lang) const;
    // A study card for this kanji, never reviewed and due at `now`.
    Card card(const QString &glossLang, const QDateTime &now) const;

    static KanjiDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const KanjiDTO &, const KanjiDTO &) = default;
};

struct GrammarDTO
{
    qint64 id = 0;
    QString level;
    QString pattern;
    QString explanationVi;
    QString meaningEn;
    std::optional<QString> imageUrl;
    std::optional<GlossMap> glossI18n;

    // The glossI18n alias, else meaningEn for any language but "vi" (when not
    // empty), else explanationVi.
    QString displayMeaning(const QString &lang) const;
    // A study card for this grammar point, never reviewed and due at `now`.
    Card card(const QString &glossLang, const QDateTime &now) const;

    static GrammarDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const GrammarDTO &, const GrammarDTO &) = default;
};

} // namespace tanviro
