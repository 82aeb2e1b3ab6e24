#pragma once

#include "state/app_model.h"
#include "stores/streak_store.h"

#include <QObject>

namespace tanviro::study {

// Moves a view model's hookup from one application to another: everything
// the model followed on the old application and its streak store is dropped,
// and `changed` is emitted on `receiver` whenever the new streak store's
// streak, today's count, daily goal or freezes change. Either may be null.
template <typename Receiver>
void followStreak(AppModel *from, AppModel *to, Receiver *receiver, void (Receiver::*changed)())
{
    if (from) {
        QObject::disconnect(from, nullptr, receiver, nullptr);
        QObject::disconnect(&from->streak(), nullptr, receiver, nullptr);
    }
    if (!to)
        return;
    StreakStore *store = &to->streak();
    QObject::connect(store, &StreakStore::streakChanged, receiver, changed);
    QObject::connect(store, &StreakStore::todayCountChanged, receiver, changed);
    QObject::connect(store, &StreakStore::dailyGoalChanged, receiver, changed);
    QObject::connect(store, &StreakStore::freezesChanged, receiver, changed);
}

} // namespace tanviro::study
