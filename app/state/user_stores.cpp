// The stores of the learner's own items that follow the signed-in account.
#include "state/app_model.h"

namespace tanviro {

QCoro::Task<void> AppModel::configureUserStores()
{
    co_return;
}

QCoro::Task<void> AppModel::loadExamHistory()
{
    co_return;
}

} // namespace tanviro
