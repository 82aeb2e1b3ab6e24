#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace tanviro {

class TanviroAPI;

// One pass of a store that keeps a user's list on the service: the client and
// user id that serve the whole pass, and the user generation it started under.
struct PullMergePushPass
{
    TanviroAPI *api;
    QString userId;
    quint64 userGeneration;
};

// The sync loop of the stores that pull the user's list, merge it into their
// own and push the whole merged list back, one pass after another while the
// store asks for one. `Store` (which befriends this function) gives
// nextPass(), m_userGeneration, mergeForPush(pulled) and passFailed();
// `pull(api, userId)` and `push(api, userId, list)` start the two requests.
// The store may go while a request is out: it is looked up anew after every
// wait, and a loop that outlives it touches nothing.
template <typename Store, typename Pull, typename Push>
QCoro::Task<void> pullMergePushLoop(QPointer<Store> guard, Pull pull, Push push)
{
    for (;;) {
        Store *store = guard.data();
        if (!store)
            co_return;
        const std::optional<PullMergePushPass> pass = store->nextPass();
        if (!pass)
            co_return;
        bool failed = false;
        try {
            auto pulling = pull(*pass->api, pass->userId);
            const auto pulled = co_await pulling;
            store = guard.data();
            if (!store)
                co_return;
            // Signed out or another user meanwhile: this pull is dropped, and
            // the pass that configuration asked for follows.
            if (store->m_userGeneration != pass->userGeneration)
                continue;
            auto pushing = push(*pass->api, pass->userId, store->mergeForPush(pulled));
            co_await pushing;
        } catch (...) {
            failed = true;
        }
        if (failed) {
            if (Store *alive = guard.data())
                alive->passFailed();
            co_return;
        }
    }
}

} // namespace tanviro
