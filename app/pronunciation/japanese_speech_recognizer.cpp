/*
 * Runs one recording take at a time between a microphone and a recogniser backend. start() opens a
 * take under a new number; its sample blocks then go to the backend and drive the level values,
 * while the texts that come back replace the transcript. A final text, a failure or stop() leads
 * to finishTake(), which lets go of both sides through cleanup() and reports an empty transcript
 * as an error. The handlers pass the take number they receive to isCurrent() before they act on a
 * signal.
 */
#include "japanese_speech_recognizer.h"

#include <QPointer>
#include <cmath>

namespace tanviro {
namespace {

// Leading and trailing spaces and tabs removed; line breaks stay.
QString trimmedOfBlanks(const QString &text)
{
    const auto blank = [](QChar c) {
        // The space category also takes in the full-width space U+3000 of Japanese text.
        return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
    };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

JapaneseSpeechRecognizer::JapaneseSpeechRecognizer(RecognizerBackend &recognizer, AudioCapture &microphone,
                                                   QObject *parent)
    : QObject(parent), m_recognizer(recognizer), m_microphone(microphone)
{
    connect(&m_microphone, &AudioCapture::block, this, &JapaneseSpeechRecognizer::onBlock);
    connect(&m_recognizer, &RecognizerBackend::partial, this,
            [this](quint64 take, const QString &text) { onTranscript(take, text, false); });
    connect(&m_recognizer, &RecognizerBackend::final, this,
            [this](quint64 take, const QString &text) { onTranscript(take, text, true); });
    connect(&m_recognizer, &RecognizerBackend::failed, this, &JapaneseSpeechRecognizer::onFailure);
}

QCoro::Task<bool> JapaneseSpeechRecognizer::requestPermissions()
{
    co_return true;
}

QCoro::Task<void> JapaneseSpeechRecognizer::start()
{
    // What the last take left is cleared before any check, so a start that is refused shows only
    // its own message.
    setErrorMessage(std::nullopt);
    setTranscript(QString());
    setPeakLevel(0);
    if (!m_recognizer.isAvailable()) {
        setErrorMessage(tr("Speech recognition service is not ready on this device."));
        co_return;
    }
    QPointer<JapaneseSpeechRecognizer> self(this);
    auto asking = requestPermissions();
    const bool granted = co_await asking;
    // The object may be destroyed while the coroutine is suspended, so this comes before any
    // member is touched.
    if (!self)
        co_return;
    if (!granted) {
        setErrorMessage(tr("Please grant Microphone + Speech Recognition in Settings."));
        co_return;
    }
    // A take still running is cancelled without finishTake(), so replacing it raises no message
    // about missing speech.
    if (m_takeRunning) {
        cleanup();
        setLevel(0);
    }

    const quint64 take = ++m_take;
    // Set before the microphone is tried, so that cleanup() also cancels the backend's take when
    // the microphone does not start.
    m_takeRunning = true;
    m_recognizer.startTake(take);
    if (!m_microphone.start(take)) {
        setErrorMessage(tr("Could not start the recording microphone."));
        cleanup();
        co_return;
    }
    // Set only after a successful start, which keeps cleanup() from stopping a microphone that
    // never opened.
    m_microphoneOpen = true;
    setRecording(true);
}

void JapaneseSpeechRecognizer::stop()
{
    if (m_takeRunning)
        m_recognizer.endTake(m_take);
    finishTake();
}

void JapaneseSpeechRecognizer::onBlock(quint64 take, const QList<float> &samples)
{
    if (!isCurrent(take))
        return;
    m_recognizer.feed(take, samples);
    // An empty block still reaches the backend, but it has no level: the mean below would divide
    // by zero.
    if (samples.isEmpty())
        return;
    float sum = 0;
    for (const float s : samples)
        sum += s * s;
    // The root mean square of the block: samples 0.3 and -0.4 give the root of 0.25 / 2, about
    // 0.35.
    const double rms = double(std::sqrt(sum / float(samples.size())));
    setLevel(rms);
    if (rms > m_peakLevel)
        setPeakLevel(rms);
}

void JapaneseSpeechRecognizer::onTranscript(quint64 take, const QString &text, bool isFinal)
{
    if (!isCurrent(take))
        return;
    setTranscript(text);
    if (isFinal)
        finishTake();
}

void JapaneseSpeechRecognizer::onFailure(quint64 take)
{
    if (isCurrent(take))
        finishTake();
}

void JapaneseSpeechRecognizer::finishTake()
{
    cleanup();
    // The take is over before the level falls back, so a watcher of the
    // levels of a take never sees that last 0 as one of them.
    setRecording(false);
    setLevel(0);
    // A partial text counts as speech too, so a take that fails after some words gives no message
    // here.
    if (trimmedOfBlanks(m_transcript).isEmpty())
        setErrorMessage(tr("No speech detected. Try speaking louder and clearer."));
}

void JapaneseSpeechRecognizer::cleanup()
{
    // The take stops counting first: whatever the recogniser answers to the
    // cancel below belongs to a finished take.
    const bool running = std::exchange(m_takeRunning, false);
    // Each flag is cleared as it is read, so a second cleanup() stops and cancels nothing.
    if (std::exchange(m_microphoneOpen, false))
        m_microphone.stop();
    if (running)
        m_recognizer.cancelTake(m_take);
}

void JapaneseSpeechRecognizer::setTranscript(const QString &text)
{
    // Like the setters below, this signals only a real change, and only once the member holds the
    // new value.
    if (m_transcript == text)
        return;
    m_transcript = text;
    Q_EMIT transcriptChanged();
}

void JapaneseSpeechRecognizer::setRecording(bool recording)
{
    if (m_isRecording == recording)
        return;
    m_isRecording = recording;
    Q_EMIT isRecordingChanged();
}

void JapaneseSpeechRecognizer::setPeakLevel(double value)
{
    if (m_peakLevel == value)
        return;
    m_peakLevel = value;
    Q_EMIT peakLevelChanged();
}

void JapaneseSpeechRecognizer::setLevel(double value)
{
    if (m_level == value)
        return;
    m_level = value;
    Q_EMIT levelChanged();
}

void JapaneseSpeechRecognizer::setErrorMessage(std::optional<QString> message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}

} // namespace tanviro
