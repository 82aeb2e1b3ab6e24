#pragma once

#include "models/card.h"

#include <QVariantMap>

namespace tanviro::study {

// A card back from the plain value the screens pass around (the form of
// StudyStore::cardValue): its texts, kind and parts of speech; an empty text
// of an optional field counts as absent. The memory is not carried.
Card cardFromValue(const QVariantMap &value);

} // namespace tanviro::study
