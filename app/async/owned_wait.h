#pragma once

#include <QMetaObject>
#include <QObject>

#include <coroutine>
#include <vector>

namespace tanviro {

class Lifetime;

// The one suspension point of every wait a coroutine makes for an object (a
// sleep on its clock, a timer, a file descriptor): the wait is over when
// finish() is called (or a signal named with finishOn() comes), or when
// `owner` is destroyed first. Either way the awaiting coroutine is resumed,
// so no coroutine stays suspended once the object it waited for is gone
// (QCoro 0.8 frees a coroutine's frame only when it completes). When the
// owner ends the wait, the coroutine runs on from inside the owner's
// destruction: its QPointer to the owner is already null there, so the usual
// check after a wait ends it. A null owner ends the wait at once.
//
// A wait may also be tied to the life of the object whose coroutine waits
// (endWith): it then ends, like an owner gone, as soon as that life ends.
//
// co_await yields true when the wait finished, false when its owner went
// first or its life ended. One awaiting coroutine; the owner's thread only.
// Keep it a named local of the waiting coroutine.
class OwnedWait
{
public:
    explicit OwnedWait(const QObject *owner);
    ~OwnedWait();

    OwnedWait(const OwnedWait &) = delete;
    OwnedWait &operator=(const OwnedWait &) = delete;

    // Ends the wait when `sender` emits `signal` (its arguments are not kept).
    template <typename Sender, typename Signal> void finishOn(const Sender *sender, Signal signal)
    {
        if (!isOver())
            m_connections.push_back(QObject::connect(sender, signal, [this] { end(State::finished); }));
    }
    // Ends the wait, as if its owner went, when `life` ends (at once when it
    // has ended already).
    void endWith(const Lifetime &life);
    // Ends the wait; resumes the coroutine when it is suspended on it.
    void finish() { end(State::finished); }
    bool isOver() const { return m_state != State::waiting; }

    // What co_await takes: a handle on the wait, so the wait itself is never
    // copied (GCC 12 copies an awaiter that co_await is given by reference).
    class Awaiter
    {
    public:
        explicit Awaiter(OwnedWait *wait) : m_wait(wait) {}
        bool await_ready() const noexcept { return m_wait->isOver(); }
        void await_suspend(std::coroutine_handle<> handle) noexcept { m_wait->m_handle = handle; }
        bool await_resume() const noexcept { return m_wait->m_state == State::finished; }

    private:
        OwnedWait *m_wait;
    };
    Awaiter operator co_await() noexcept { return Awaiter(this); }

private:
    enum class State { waiting, finished, ownerGone };

    void end(State state);

    State m_state = State::waiting;
    std::coroutine_handle<> m_handle;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace tanviro
