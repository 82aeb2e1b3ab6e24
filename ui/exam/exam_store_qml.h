#pragma once

#include "stores/exam_store.h"

#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The mock exam as QML sees it: a type for properties, never made there.
struct ExamStoreForeign
{
    Q_GADGET
    QML_FOREIGN(tanviro::ExamStore)
    QML_NAMED_ELEMENT(ExamStore)
    QML_UNCREATABLE("Made by ExamScreenModel.")
};

} // namespace tanviro
