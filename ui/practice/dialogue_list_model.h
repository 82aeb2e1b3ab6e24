#pragma once

#include "practice/practice_list_model.h"

namespace tanviro {

struct ConversationDTO;

// The dialogue screen's conversations, grouped by category. An empty answer
// for the level empties the list before the request without a level goes
// out. An item: id, level, categoryName, title, situationVi, turns (speaker,
// textJa, reading, textVi; an empty reading where absent), keyPointsVi and
// culturalTipsVi (empty where absent). GUI thread only.
class DialogueListModel : public PracticeListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DialogueListModel(QObject *parent = nullptr);

    static QVariantMap itemOf(const ConversationDTO &conversation);
};

} // namespace tanviro
