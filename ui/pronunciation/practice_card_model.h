#pragma once

#include "pronunciation/pitch_accent.h"
#include "pronunciation/speech_scorer.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tanviro {

class AudioCapture;
class CardSpeaker;
class JapaneseSpeechRecognizer;
class LevelListModel;
class RecognizerBackend;

// The pronunciation practice card: one target (written form, kana, meaning,
// tip, accent number) with its pitch analysis, a spoken sample, takes
// recorded through the card's own speech recogniser with their live levels,
// and the last scored attempt with its correction tips.
//
// A take is scored, when it ends with something heard, against the kana the
// card showed when the take started, even if the target changed since; the
// tips always follow the current target. The result stays until the next
// take starts. A card that goes away ends its running take, so the
// microphone is never left open. GUI thread only.
class PracticeCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("pronunciation/level_list_model.h")
    Q_PROPERTY(QString kanji READ kanji WRITE setKanji NOTIFY targetChanged)
    Q_PROPERTY(QString kana READ kana WRITE setKana NOTIFY targetChanged)
    Q_PROPERTY(QString meaning READ meaning WRITE setMeaning NOTIFY meaningChanged)
    // An integer overrides the accent tables; undefined (or null) does not.
    Q_PROPERTY(QVariant pitchNumber READ pitchNumberValue WRITE setPitchNumberValue NOTIFY targetChanged)
    // The analysis as pitchInfoValue() gives it.
    Q_PROPERTY(QVariantMap pitch READ pitchValue NOTIFY targetChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    // The last scored attempt as resultValue() gives it (empty: none).
    Q_PROPERTY(QVariantMap result READ resultMap NOTIFY resultChanged)
    Q_PROPERTY(QVariantList tips READ tipsList NOTIFY tipsChanged)
    Q_PROPERTY(tanviro::LevelListModel *levels READ levels CONSTANT)

public:
    // On the installed screen environment's recogniser, microphone and
    // speaker; without a recogniser, recognition is not ready.
    explicit PracticeCardModel(QObject *parent = nullptr);
    // `recognizer`, `microphone` and `speaker` (may be none) must outlive the card.
    PracticeCardModel(RecognizerBackend &recognizer, AudioCapture &microphone, CardSpeaker *speaker,
                      QObject *parent = nullptr);
    // Ends a running take.
    ~PracticeCardModel() override;

    const QString &kanji() const { return m_kanji; }
    void setKanji(const QString &kanji);
    const QString &kana() const { return m_kana; }
    void setKana(const QString &kana);
    const QString &meaning() const { return m_meaning; }
    void setMeaning(const QString &meaning);
    const std::optional<int> &pitchNumber() const { return m_pitchNumber; }
    void setPitchNumber(std::optional<int> number);
    QVariant pitchNumberValue() const;
    void setPitchNumberValue(const QVariant &value);

    PitchAccentInfo pitch() const;
    QVariantMap pitchValue() const;
    bool recording() const;
    QString errorMessage() const;
    const std::optional<SpeechEvaluationResult> &result() const { return m_result; }
    bool hasResult() const { return m_result.has_value(); }
    QVariantMap resultMap() const;
    QList<SpeechScorer::CorrectionTip> tips() const;
    QVariantList tipsList() const;
    LevelListModel *levels() const { return m_levels.get(); }
    JapaneseSpeechRecognizer &recognizer() const { return *m_recognizer; }

    // Speaks the kana (the written form when there is no kana) at 0.85.
    Q_INVOKABLE void listen() const;
    // Starts a take, or ends the one being recorded.
    Q_INVOKABLE void record();

Q_SIGNALS:
    void targetChanged();
    void meaningChanged();
    void recordingChanged();
    void errorMessageChanged();
    void resultChanged();
    void tipsChanged();

private:
    void onRecordingChanged();
    void onLevelChanged();
    void setResult(std::optional<SpeechEvaluationResult> result);

    std::unique_ptr<JapaneseSpeechRecognizer> m_recognizer;
    CardSpeaker *m_speaker = nullptr;
    std::unique_ptr<LevelListModel> m_levels;
    QString m_kanji;
    QString m_kana;
    QString m_meaning;
    std::optional<int> m_pitchNumber;
    std::optional<SpeechEvaluationResult> m_result;
    QString m_takeKana; // what the take being recorded is scored against
};

} // namespace tanviro
