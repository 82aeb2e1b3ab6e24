#pragma once

// The service's practice texts: graded reading passages with comprehension
// questions, listening exercises and dialogues.

#include "coding/wire_json.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tanviro {

struct ComprehensionQuestionDTO
{
    qint64 qNo = 0; // unique within one passage
    QString questionJa;
    std::optional<QString> questionVi;
    QStringList options;
    qint64 answerIndex = 0; // the right option counting from 0
    std::optional<QString> explanationVi;

    static ComprehensionQuestionDTO fromJson(const nlohmann::json &json); // throws RecordDecodeError
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ComprehensionQuestionDTO &, const ComprehensionQuestionDTO &) = default;
};

struct ReadingPassageDTO
{
    QString id;
    QString level;
    QString genre;
    QString topic;
    QString passageJa;
    std::optional<QString> passageVi;
    std::vector<ComprehensionQuestionDTO> questions; // required, may be empty

    static ReadingPassageDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ReadingPassageDTO &, const ReadingPassageDTO &) = default;
};

struct ListeningPassageDTO
{
    QString id;
    QString level;
    QString typeName;
    QString situationVi;
    QString scriptJa;
    QString scriptVi;
    QStringList options;
    qint64 answerIndex = 0; // the right option counting from 0
    QString explanationVi;

    static ListeningPassageDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ListeningPassageDTO &, const ListeningPassageDTO &) = default;
};

// One line of a dialogue; known by its position in the dialogue's turns.
struct DialogueTurnDTO
{
    QString speaker;
    QString textJa;
    std::optional<QString> reading;
    QString textVi;

    static DialogueTurnDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const DialogueTurnDTO &, const DialogueTurnDTO &) = default;
};

struct ConversationDTO
{
    QString id;
    QString level;
    QString categoryName;
    QString title;
    QString situationVi;
    std::vector<DialogueTurnDTO> turns; // in speaking order
    QStringList keyPointsVi;            // required; an empty list is sent as []
    std::optional<QString> culturalTipsVi;

    static ConversationDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ConversationDTO &, const ConversationDTO &) = default;
};

} // namespace tanviro
