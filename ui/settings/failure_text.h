#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tanviro {

// Awaits a service call of the settings screens: none when it succeeded,
// else the text of its failure (errorMessage).
QCoro::Task<std::optional<QString>> failureText(QCoro::Task<void> call);

} // namespace tanviro
