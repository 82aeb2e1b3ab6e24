#pragma once

#include "stores/study_store.h"

#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The study session as QML sees it: a type for properties, never made there.
struct StudyStoreForeign
{
    Q_GADGET
    QML_FOREIGN(tanviro::StudyStore)
    QML_NAMED_ELEMENT(StudyStore)
    QML_UNCREATABLE("Made by StudySessionHost.")
};

} // namespace tanviro
