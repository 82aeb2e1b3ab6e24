/*
 * Runs the practice card: it holds the target, starts and stops takes through its own recogniser,
 * and keeps the levels and the scored result. record() only asks for a start or a stop; what the
 * card does about it happens in onRecordingChanged(), so a take ended by the button and one ended
 * by the recogniser go through the same code. The pitch analysis and the tips are not stored but
 * worked out from the target and the result at each read, so whatever changes their inputs must
 * emit the matching signal.
 */
#include "pronunciation/practice_card_model.h"

#include "platform/audio/speech_recognition.h"
#include "pronunciation/japanese_speech_recognizer.h"
#include "pronunciation/level_list_model.h"
#include "pronunciation/pitch_graph.h"
#include "pronunciation/practice_card_rules.h"
#include "study/card_speaker.h"
#include "study/study_session_host.h"
#include "text/search_text.h"

namespace tanviro {

namespace {

// Where no recogniser is installed: never ready, so no microphone opens.
class NoMicrophone final : public AudioCapture
{
public:
    bool start(quint64) override { return false; }
    void stop() override {}
};

// The card keeps using what it gets by reference, so the fallback is a static that outlives the
// call.
RecognizerBackend &installedRecognizer()
{
    if (RecognizerBackend *recognizer = StudySessionHost::environment().recognizer)
        return *recognizer;
    static UnavailableRecognizer unavailable;
    return unavailable;
}

AudioCapture &installedMicrophone()
{
    if (AudioCapture *microphone = StudySessionHost::environment().microphone)
        return *microphone;
    static NoMicrophone none;
    return none;
}

} // namespace

PracticeCardModel::PracticeCardModel(QObject *parent)
    : PracticeCardModel(installedRecognizer(), installedMicrophone(), StudySessionHost::environment().speaker,
                        parent)
{}

PracticeCardModel::PracticeCardModel(RecognizerBackend &recognizer, AudioCapture &microphone,
                                     CardSpeaker *speaker, QObject *parent)
    : QObject(parent), m_recognizer(std::make_unique<JapaneseSpeechRecognizer>(recognizer, microphone)),
      m_speaker(speaker), m_levels(std::make_unique<LevelListModel>(pronunciation::maxLevels))
{
    // Levels and recording changes go through handlers that update the card first; the error text
    // is read from the recogniser on demand, so its signal is passed straight on.
    JapaneseSpeechRecognizer *speech = m_recognizer.get();
    connect(speech, &JapaneseSpeechRecognizer::isRecordingChanged, this,
            &PracticeCardModel::onRecordingChanged);
    connect(speech, &JapaneseSpeechRecognizer::levelChanged, this, &PracticeCardModel::onLevelChanged);
    connect(speech, &JapaneseSpeechRecognizer::errorMessageChanged, this,
            &PracticeCardModel::errorMessageChanged);
}

PracticeCardModel::~PracticeCardModel()
{
    // Nothing the take does while it ends reaches this half-destroyed card.
    disconnect(m_recognizer.get(), nullptr, this, nullptr);
    // Cut off above, the card does not score this last take or emit signals from its destructor.
    // The recogniser is a member and still alive here.
    if (m_recognizer->isRecording())
        m_recognizer->stop();
}

void PracticeCardModel::setKanji(const QString &kanji)
{
    if (m_kanji == kanji)
        return;
    // The tips are computed from the written form and the kana, so both setters announce them too.
    // The accent number is no input of the tips, and its setter leaves them out.
    m_kanji = kanji;
    Q_EMIT targetChanged();
    Q_EMIT tipsChanged();
}

void PracticeCardModel::setKana(const QString &kana)
{
    if (m_kana == kana)
        return;
    m_kana = kana;
    Q_EMIT targetChanged();
    Q_EMIT tipsChanged();
}

void PracticeCardModel::setMeaning(const QString &meaning)
{
    if (m_meaning == meaning)
        return;
    m_meaning = meaning;
    Q_EMIT meaningChanged();
}

void PracticeCardModel::setPitchNumber(std::optional<int> number)
{
    if (m_pitchNumber == number)
        return;
    m_pitchNumber = number;
    Q_EMIT targetChanged();
}

QVariant PracticeCardModel::pitchNumberValue() const
{
    return m_pitchNumber ? QVariant(*m_pitchNumber) : QVariant();
}

void PracticeCardModel::setPitchNumberValue(const QVariant &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // Undefined, null and anything that does not convert to an integer remove the override. 0 is a
    // number like the others and does override.
    setPitchNumber(value.isValid() && !value.isNull() && ok ? std::optional(number) : std::nullopt);
}

PitchAccentInfo PracticeCardModel::pitch() const
{
    return PitchAccent::analyze(m_kanji, m_kana, m_pitchNumber);
}

QVariantMap PracticeCardModel::pitchValue() const
{
    return pronunciation::pitchInfoValue(pitch());
}

bool PracticeCardModel::recording() const
{
    return m_recognizer->isRecording();
}

QString PracticeCardModel::errorMessage() const
{
    return m_recognizer->errorMessageOrEmpty();
}

QVariantMap PracticeCardModel::resultMap() const
{
    return m_result ? pronunciation::resultValue(*m_result) : QVariantMap();
}

QList<SpeechScorer::CorrectionTip> PracticeCardModel::tips() const
{
    if (!m_result)
        return {};
    return SpeechScorer::correctionGuide(m_kanji, m_kana, *m_result);
}

QVariantList PracticeCardModel::tipsList() const
{
    return pronunciation::tipsValue(tips());
}

void PracticeCardModel::listen() const
{
    if (m_speaker)
        m_speaker->speak(pronunciation::sampleText(m_kanji, m_kana), pronunciation::sampleSpeechRate);
}

void PracticeCardModel::record()
{
    // The same call starts and stops, so the recogniser's state decides which it is, not a flag of
    // the card that could fall out of step.
    if (m_recognizer->isRecording()) {
        m_recognizer->stop();
        return;
    }
    // The recogniser guards its own take; the card follows isRecording.
    [[maybe_unused]] auto task = m_recognizer->start();
}

void PracticeCardModel::onRecordingChanged()
{
    if (m_recognizer->isRecording()) {
        // The kana is fixed at the start because setKana() may run during the take, and the score
        // must be for what the learner was asked to say.
        m_takeKana = m_kana;
        setResult(std::nullopt);
        m_levels->clear();
    } else {
        // Read once the recogniser reports the end. If nothing was heard no result is set, and the
        // one from before was already cleared at the start.
        const QString heard = m_recognizer->transcript();
        // A blank transcript is no speech, as the recogniser says.
        if (!trimSpacesAndTabs(heard).isEmpty())
            setResult(SpeechScorer::evaluate(m_takeKana, heard, m_recognizer->peakLevel()));
    }
    // Sent last, so that whoever reacts to it finds the result and the levels already up to date.
    Q_EMIT recordingChanged();
}

void PracticeCardModel::onLevelChanged()
{
    // A level can also change as a take stops, when it falls back to 0; without this check that 0
    // would be added as a last bar.
    if (m_recognizer->isRecording())
        m_levels->append(m_recognizer->level());
}

void PracticeCardModel::setResult(std::optional<SpeechEvaluationResult> result)
{
    // Clearing an empty result is silent. A new result is announced even when it equals the old
    // one.
    if (!m_result && !result)
        return;
    m_result = std::move(result);
    Q_EMIT resultChanged();
    Q_EMIT tipsChanged();
}

} // namespace tanviro
