/*
 * Ends a coroutine's wait on the first event to come: a finishing signal, the owner's destruction
 * or the end of a tied life. That event sets the final state, cuts the other connections and
 * resumes the coroutine.
 */
#include "async/owned_wait.h"

#include "async/lifetime.h"

#include <utility>

namespace tanviro {

OwnedWait::OwnedWait(const QObject *owner)
{
    if (!owner) {
        m_state = State::ownerGone;
        return;
    }
    m_connections.push_back(QObject::connect(owner, &QObject::destroyed, [this] { end(State::ownerGone); }));
}

OwnedWait::~OwnedWait()
{
    // The lambdas capture this wait by pointer, so a connection that outlived it would call into a
    // destroyed object.
    for (const QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
}

void OwnedWait::endWith(const Lifetime &life)
{
    if (isOver())
        return;
    if (life.hasEnded()) {
        end(State::ownerGone);
        return;
    }
    m_connections.push_back(
        QObject::connect(life.m_token.get(), &QObject::destroyed, [this] { end(State::ownerGone); }));
}

void OwnedWait::end(State state)
{
    if (m_state != State::waiting)
        return;
    // The state must be set before the resume, because await_resume() reads it to yield true or
    // false.
    m_state = state;
    for (const QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    // The resumed coroutine may complete and free this wait with its frame:
    // nothing here is touched after it.
    if (const std::coroutine_handle<> handle = std::exchange(m_handle, {}))
        handle.resume();
}

} // namespace tanviro
