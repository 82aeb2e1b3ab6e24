/*
 * Gives PracticeListModel the request for conversations and the mapping of each one to a row.
 */
#include "practice/dialogue_list_model.h"

#include "api/tanviro_api.h"
#include "practice/practice_rules.h"
#include "state/app_model.h"

namespace tanviro {

// The `true` is keepEmptyFirst: an empty answer for the level clears the old rows before the
// second request.
DialogueListModel::DialogueListModel(QObject *parent)
    : PracticeListModel(
          [](TanviroAPI &api, std::optional<QString> level) {
              // The base calls this with the selected level, and again with no level when that
              // answer is empty.
              return practice::itemsOf(api.conversations(std::move(level), practice::listLimit), &itemOf);
          },
          true, parent)
{
    // This must name a key that itemOf writes; otherwise every row would carry the same empty
    // group name.
    setGroupField(QStringLiteral("categoryName"));
}

QVariantMap DialogueListModel::itemOf(const ConversationDTO &conversation)
{
    QVariantList turns;
    for (const DialogueTurnDTO &turn : conversation.turns)
        turns.append(QVariantMap{{QStringLiteral("speaker"), turn.speaker},
                                 {QStringLiteral("textJa"), turn.textJa},
                                 {QStringLiteral("reading"), turn.reading.value_or(QString())},
                                 {QStringLiteral("textVi"), turn.textVi}});
    return {{QStringLiteral("id"), conversation.id},
            {QStringLiteral("level"), conversation.level},
            {QStringLiteral("categoryName"), conversation.categoryName},
            {QStringLiteral("title"), conversation.title},
            {QStringLiteral("situationVi"), conversation.situationVi},
            {QStringLiteral("turns"), turns},
            {QStringLiteral("keyPointsVi"), conversation.keyPointsVi},
            {QStringLiteral("culturalTipsVi"), conversation.culturalTipsVi.value_or(QString())}};
}

} // namespace tanviro
