/*
 * Maps reading passages, listening exercises and dialogues to and from JSON. Each record has one
 * table pairing its JSON keys with its members, and its fromJson and toJson both hand that table
 * to the wire helpers, so the two directions cannot drift apart. Passages and conversations
 * contain further records, whose own tables describe the inner objects.
 */
#include "records/practice_texts.h"

namespace tanviro {

namespace {

// The member's type decides whether a key is required: question_vi and explanation_vi are
// std::optional and may be missing, while the others must be present. The order of the entries is
// the order in which the keys are written.
auto comprehensionFields()
{
    using R = ComprehensionQuestionDTO;
    using wire::field;
    return std::tuple{field("q_no", &R::qNo),
                      field("question_ja", &R::questionJa),
                      field("question_vi", &R::questionVi),
                      field("options", &R::options),
                      field("answer_index", &R::answerIndex),
                      field("explanation_vi", &R::explanationVi)};
}

// The questions entry is a vector of ComprehensionQuestionDTO, so a fault in one inner question
// makes the whole passage fail to decode, with a path such as questions[0].
auto readingFields()
{
    using R = ReadingPassageDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("level", &R::level),
                      field("genre", &R::genre),
                      field("topic", &R::topic),
                      field("passage_ja", &R::passageJa),
                      field("passage_vi", &R::passageVi),
                      field("questions", &R::questions)};
}

// Unlike in a comprehension question, explanation_vi is a plain QString here, so a reply without
// it is refused.
auto listeningFields()
{
    using R = ListeningPassageDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("level", &R::level),
                      field("type_name", &R::typeName),
                      field("situation_vi", &R::situationVi),
                      field("script_ja", &R::scriptJa),
                      field("script_vi", &R::scriptVi),
                      field("options", &R::options),
                      field("answer_index", &R::answerIndex),
                      field("explanation_vi", &R::explanationVi)};
}

// Only reading may be absent. The tables have deduced return types and must be defined before the
// functions that call them.
auto turnFields()
{
    using R = DialogueTurnDTO;
    using wire::field;
    return std::tuple{field("speaker", &R::speaker), field("text_ja", &R::textJa),
                      field("reading", &R::reading), field("text_vi", &R::textVi)};
}

// The turns carry no number of their own, so their order in the array is the only record of who
// speaks when.
auto conversationFields()
{
    using R = ConversationDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("level", &R::level),
                      field("category_name", &R::categoryName),
                      field("title", &R::title),
                      field("situation_vi", &R::situationVi),
                      field("turns", &R::turns),
                      field("key_points_vi", &R::keyPointsVi),
                      field("cultural_tips_vi", &R::culturalTipsVi)};
}

} // namespace

ComprehensionQuestionDTO ComprehensionQuestionDTO::fromJson(const nlohmann::json &json)
{
    // The empty braces stand where records with dates pass their DateStrategy; nothing in these
    // practice texts holds a date.
    return wire::decodeObject<ComprehensionQuestionDTO>(json, {}, comprehensionFields());
}

nlohmann::ordered_json ComprehensionQuestionDTO::toJson() const
{
    return wire::encodeObject(*this, {}, comprehensionFields());
}

ReadingPassageDTO ReadingPassageDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<ReadingPassageDTO>(json, {}, readingFields());
}

nlohmann::ordered_json ReadingPassageDTO::toJson() const
{
    return wire::encodeObject(*this, {}, readingFields());
}

ListeningPassageDTO ListeningPassageDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<ListeningPassageDTO>(json, {}, listeningFields());
}

nlohmann::ordered_json ListeningPassageDTO::toJson() const
{
    return wire::encodeObject(*this, {}, listeningFields());
}

DialogueTurnDTO DialogueTurnDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<DialogueTurnDTO>(json, {}, turnFields());
}

nlohmann::ordered_json DialogueTurnDTO::toJson() const
{
    return wire::encodeObject(*this, {}, turnFields());
}

ConversationDTO ConversationDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<ConversationDTO>(json, {}, conversationFields());
}

nlohmann::ordered_json ConversationDTO::toJson() const
{
    return wire::encodeObject(*this, {}, conversationFields());
}

} // namespace tanviro
