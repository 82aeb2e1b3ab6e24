/*
 * Gives PracticeListModel the request for listening passages and the mapping of each one to a row.
 */
#include "practice/listening_list_model.h"

#include "api/tanviro_api.h"
#include "practice/practice_rules.h"
#include "state/app_model.h"

namespace tanviro {

// The `false` is keepEmptyFirst: after an empty answer for the level, the old rows stay until the
// second request succeeds.
ListeningListModel::ListeningListModel(QObject *parent)
    : PracticeListModel(
          [](TanviroAPI &api, std::optional<QString> level) {
              return practice::itemsOf(api.listeningPassages(std::move(level), practice::listLimit), &itemOf);
          },
          false, parent)
{
    // Must match a key written by itemOf, as the base reads the group name from the finished row.
    setGroupField(QStringLiteral("typeName"));
}

QVariantMap ListeningListModel::itemOf(const ListeningPassageDTO &passage)
{
    return {{QStringLiteral("id"), passage.id},
            {QStringLiteral("level"), passage.level},
            {QStringLiteral("typeName"), passage.typeName},
            {QStringLiteral("situationVi"), passage.situationVi},
            {QStringLiteral("scriptJa"), passage.scriptJa},
            {QStringLiteral("scriptVi"), passage.scriptVi},
            {QStringLiteral("options"), passage.options},
            {QStringLiteral("optionCount"), int(passage.options.size())},
            {QStringLiteral("answerIndex"), passage.answerIndex},
            {QStringLiteral("explanationVi"), passage.explanationVi}};
}

} // namespace tanviro
