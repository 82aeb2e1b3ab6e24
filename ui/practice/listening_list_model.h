#pragma once

#include "practice/practice_list_model.h"

namespace tanviro {

struct ListeningPassageDTO;

// The listening screen's passages, grouped by question type. An item: id,
// level, typeName, situationVi, scriptJa, scriptVi, options, optionCount,
// answerIndex and explanationVi. GUI thread only.
class ListeningListModel : public PracticeListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ListeningListModel(QObject *parent = nullptr);

    static QVariantMap itemOf(const ListeningPassageDTO &passage);
};

} // namespace tanviro
