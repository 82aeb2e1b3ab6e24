#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace tanviro {

class JapaneseTTS;

// The speech the screens ask for: one text, or a sequence whose end can be
// reported (at once when it has nothing to say; never when it was stopped or
// replaced). The engine holds one end handler for the whole process: each
// installation replaces the last and comes with a ticket, so a screen that
// leaves clears the handler only while it is still its own. GUI thread only.
class CardSpeaker
{
public:
    virtual ~CardSpeaker() = default;
    virtual void speak(const QString &text, float rate) = 0;
    virtual void speakSequence(const QStringList &texts, float rate, bool notify) = 0;
    virtual void stop() = 0;
    // Whether a text is being spoken now; a speaker that cannot tell says no.
    virtual bool isSpeaking() const { return false; }
    // Installs the end handler (none clears it); returns its ticket.
    quint64 setOnSequenceEnd(std::function<void()> callback);
    // Clears the handler while the one installed is still that of `ticket`.
    void clearOnSequenceEnd(quint64 ticket);

protected:
    virtual void installOnSequenceEnd(std::function<void()> callback) = 0;

private:
    quint64 m_installed = 0; // the ticket of the handler in place
    quint64 m_lastTicket = 0;
};

// The application's speech engine as a CardSpeaker.
class TtsCardSpeaker final : public CardSpeaker
{
public:
    explicit TtsCardSpeaker(JapaneseTTS &tts) : m_tts(tts) {}
    void speak(const QString &text, float rate) override;
    void speakSequence(const QStringList &texts, float rate, bool notify) override;
    void stop() override;
    bool isSpeaking() const override;

protected:
    void installOnSequenceEnd(std::function<void()> callback) override;

private:
    JapaneseTTS &m_tts;
};

} // namespace tanviro
