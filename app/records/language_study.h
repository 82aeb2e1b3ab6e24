/*
 * Defines plain value records that share the same three operations: a static fromJson that throws
 * on bad input, a const toJson, and equality over all members. A std::optional member stands for a
 * key that may be missing or null; the other members need their key in the JSON. The records own
 * their data and do not check one field against another, so such rules are up to the code that
 * uses them.
 */
#pragma once

// The service's study extras: annotated text tokens, collocations, word
// pairs, Sino-Vietnamese sound rules, grammar sense examples with cloze data,
// and the questions of the root-weakness diagnostic.

#include "coding/wire_json.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

struct AnnotatedTokenDTO
{
    QString surface;
    std::optional<QString> reading;
    std::optional<QString> rootForm;
    std::optional<QString> hanViet;
    std::optional<QString> level;
    std::optional<QString> meaningVi;
    // The default serves tokens built in code; JSON has to state the flag.
    bool isKanji = false;

    static AnnotatedTokenDTO fromJson(const nlohmann::json &json); // throws RecordDecodeError
    nlohmann::ordered_json toJson() const;
    // Being defaulted, it covers a new member at once, whereas the JSON functions see that member
    // only after it is added to the field table in the source file.
    friend bool operator==(const AnnotatedTokenDTO &, const AnnotatedTokenDTO &) = default;
};

struct CollocationDTO
{
    qint64 id = 0;
    QString vocabExpr;
    QString expression;
    std::optional<QString> reading;
    QString meaningVi;
    std::optional<QString> contextNote;
    QString level;
    qint64 lessonNo = 0;

    static CollocationDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const CollocationDTO &, const CollocationDTO &) = default;
};

struct WordPairDTO
{
    qint64 id = 0;
    QString pairType;
    QString typeLabel;
    QString targetWord;
    std::optional<QString> targetReading;
    QString targetMeaning;
    QString partnerWord;
    std::optional<QString> partnerReading;
    QString partnerMeaning;
    // The two particles are independent: a pair may give one for the target and none for the
    // partner.
    std::optional<QString> particleTarget;
    std::optional<QString> particlePartner;
    std::optional<QString> exampleJa;
    std::optional<QString> exampleVi;
    std::optional<QString> note;
    QString level;
    qint64 lessonNo = 0;

    static WordPairDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const WordPairDTO &, const WordPairDTO &) = default;
};

struct HanvietRuleDTO
{
    QString name;
    // Absent is not the same as 0: it means that no accuracy was given, whatever hits and total
    // say.
    std::optional<double> accuracy; // 0 to 1
    qint64 hits = 0;
    qint64 total = 0;
    QStringList hvOnsets;
    QStringList hvRimes;

    static HanvietRuleDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const HanvietRuleDTO &, const HanvietRuleDTO &) = default;
};

struct GrammarSenseExampleDTO
{
    qint64 id = 0;
    qint64 grammarId = 0;
    QString pattern;
    QString level;
    qint64 senseNo = 0;
    QString senseTag;
    QString formula;
    QString sentenceJa;
    QString sentenceVi;
    QString sentenceEn;
    QString focusGrammar;
    QString clozeSentence;
    QString clozeAnswer;
    // May be empty, so code that builds choices from it must cope with the answer standing alone.
    QStringList clozeDistractors;

    static GrammarSenseExampleDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const GrammarSenseExampleDTO &, const GrammarSenseExampleDTO &) = default;
};

struct RootBottleneckDTO
{
    QString id;
    QString category;
    QString testedRoot;
    QString question;
    QStringList options;
    // It need not be one of the options: with options "a" and "b" and the answer "z" the record is
    // valid, and no choice matches.
    QString answer; // compared with the options as text
    qint64 impactLexiconSize = 0;
    QString explanation;
    QString prescription;

    static RootBottleneckDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const RootBottleneckDTO &, const RootBottleneckDTO &) = default;
};

} // namespace tanviro
