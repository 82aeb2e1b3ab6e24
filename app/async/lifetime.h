#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

namespace tanviro {

// The life of an object whose coroutines wait (for a reply of its own network
// session, its worker, a slot, a timer, another object's task), and the one
// rule they keep: no coroutine goes on into its object once the object's
// destruction has begun.
//
// - The object holds a Lifetime and calls end() on the first line of its
//   destructor, while every member is still whole.
// - Each coroutine of the object takes guard() before its first await and,
//   after every await, touches the object only while the guard holds. The
//   guard turns false at end() and can still be read once the object is freed
//   (a QPointer to the object would clear only after every member had gone).
// - A wait on something the object owns (a reply of its own session, a slot it
//   hands out) is tied to the life (OwnedWait::endWith, replyFinished): end()
//   ends it at once, so its coroutine resumes there, finds its guard false and
//   stops, rather than resuming later from the end of a member half destroyed.
//
// The owner's thread only.
class Lifetime
{
public:
    Lifetime();
    // Ends the life when the owner has not.
    ~Lifetime();
    Lifetime(const Lifetime &) = delete;
    Lifetime &operator=(const Lifetime &) = delete;

    // The owner is ending: every guard turns false, then every wait tied to
    // the life ends, resuming its coroutine before this returns.
    void end();
    bool hasEnded() const { return !m_token; }

    // A coroutine's hold on the life: true until end().
    class Guard
    {
    public:
        explicit operator bool() const { return !m_token.isNull(); }

    private:
        friend class Lifetime;
        explicit Guard(QObject *token) : m_token(token) {}
        QPointer<QObject> m_token;
    };
    Guard guard() const { return Guard(m_token.get()); }

private:
    friend class OwnedWait;
    // Lives exactly as long as the life: the guards watch it, and the waits
    // tied to the life end with its destroyed().
    std::unique_ptr<QObject> m_token;
};

} // namespace tanviro
