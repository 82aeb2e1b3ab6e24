#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace tanviro {

// The computer's own Japanese voice. speak() reads one utterance aloud and
// reports, by the utterance's id, each UTF-16 range of its text about to sound,
// then exactly one end: finished, or cancelled when stop() or a newer utterance
// cut it short. An empty utterance, and one that cannot play (no output
// device), still ends. GUI thread only.
class LocalVoice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // `rate`: 1 is the voice's normal pace.
    virtual void speak(quint64 id, const QString &text, float rate) = 0;
    // Stops at once; the utterance that was sounding reports cancelled.
    virtual void stop() = 0;

Q_SIGNALS:
    void willSpeakRange(quint64 id, qsizetype location, qsizetype length);
    void finished(quint64 id);
    void cancelled(quint64 id);
};

} // namespace tanviro
