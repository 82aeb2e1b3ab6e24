// A service's reply of `count` N5 words ("語1", "ご1", "nghĩa số 1", ...),
// for the benchmarks that load a deck from a loopback service.
#pragma once

#include "records/dictionary.h"

#include <QByteArray>

#include <cstdint>

namespace tanviro::bench {

inline QByteArray vocabDeck(std::int64_t count)
{
    nlohmann::json array = nlohmann::json::array();
    for (std::int64_t i = 1; i <= count; ++i) {
        VocabDTO word;
        word.id = i;
        word.expression = QStringLiteral("語%1").arg(i);
        word.reading = QStringLiteral("ご%1").arg(i);
        word.glossVi = {QStringLiteral("nghĩa số %1").arg(i)};
        word.levels = {QStringLiteral("N5")};
        array.push_back(nlohmann::json(word.toJson()));
    }
    return QByteArray::fromStdString(array.dump());
}

} // namespace tanviro::bench
