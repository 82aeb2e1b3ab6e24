#pragma once

#include "platform/audio/speech_recognition.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace tanviro {

// Records one spoken take from the microphone and transcribes it in Japanese:
// publishes the best transcript so far, the level of the latest audio block,
// the take's peak level and, when the take ends, whether anything was heard.
// Reports of an earlier take (a late partial, the error that answers a
// cancel) are dropped. GUI thread only; one per practice card.
class JapaneseSpeechRecognizer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString transcript READ transcript NOTIFY transcriptChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(double peakLevel READ peakLevel NOTIFY peakLevelChanged)
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageOrEmpty NOTIFY errorMessageChanged)

public:
    JapaneseSpeechRecognizer(RecognizerBackend &recognizer, AudioCapture &microphone,
                             QObject *parent = nullptr);

    // Microphone and recogniser permission. Linux has no per-application
    // permission, so this is always granted.
    static QCoro::Task<bool> requestPermissions();

    // Starts a take, or sets errorMessage.
    QCoro::Task<void> start();
    // Ends the take with the transcript delivered so far.
    void stop();

    QString transcript() const { return m_transcript; }
    bool isRecording() const { return m_isRecording; }
    double peakLevel() const { return m_peakLevel; }
    double level() const { return m_level; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    QString errorMessageOrEmpty() const { return m_errorMessage.value_or(QString()); }

Q_SIGNALS:
    void transcriptChanged();
    void isRecordingChanged();
    void peakLevelChanged();
    void levelChanged();
    void errorMessageChanged();

private:
    void onBlock(quint64 take, const QList<float> &samples);
    void onTranscript(quint64 take, const QString &text, bool isFinal);
    void onFailure(quint64 take);
    void finishTake();
    void cleanup();
    bool isCurrent(quint64 take) const { return m_takeRunning && take == m_take; }

    void setTranscript(const QString &text);
    void setRecording(bool recording);
    void setPeakLevel(double value);
    void setLevel(double value);
    void setErrorMessage(std::optional<QString> message);

    RecognizerBackend &m_recognizer;
    AudioCapture &m_microphone;
    QString m_transcript;
    bool m_isRecording = false;
    double m_peakLevel = 0;
    double m_level = 0;
    std::optional<QString> m_errorMessage;
    quint64 m_take = 0;
    bool m_takeRunning = false; // a recognition task exists for m_take
    bool m_microphoneOpen = false;
};

} // namespace tanviro
