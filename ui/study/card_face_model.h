#pragma once

#include "bridge/bridge_records.h"
#include "bridge/core_bridge_error.h"
#include "models/card.h"
#include "pronunciation/pitch_accent.h"
#include "records/dictionary.h"
#include "records/language_study.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace tanviro {

class AppModel;

// What one card face loads and works out for its back: the kanji details,
// the grammar examples with the learner's cloze picks, the related word
// pairs, the verb conjugation and the notebook's save state.
//
// The three loads run once per card while the face is revealed; each carries
// the face's generation number, which rises with every change of card, so a
// reply for an earlier card (or for a face already gone) is dropped. A load
// that failed runs again when its card comes back. The conjugation is worked
// out once per revealed verb card. GUI thread only.
class CardFaceModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QVariantMap card READ cardValue WRITE setCardValue NOTIFY cardChanged)
    Q_PROPERTY(bool revealed READ revealed WRITE setRevealed NOTIFY revealedChanged)
    // "" (not a kanji card), "loading", "loaded" or "failed".
    Q_PROPERTY(QString kanjiState READ kanjiState NOTIFY kanjiChanged)
    Q_PROPERTY(int kanjiStrokes READ kanjiStrokes NOTIFY kanjiChanged)
    Q_PROPERTY(QStringList kanjiRadicals READ kanjiRadicals NOTIFY kanjiChanged)
    Q_PROPERTY(QString kanjiOnText READ kanjiOnText NOTIFY kanjiChanged)
    Q_PROPERTY(QString kanjiKunText READ kanjiKunText NOTIFY kanjiChanged)
    Q_PROPERTY(QString structureFormula READ structureFormula NOTIFY grammarChanged)
    Q_PROPERTY(int grammarExampleCount READ grammarExampleCount NOTIFY grammarChanged)
    Q_PROPERTY(QVariantList grammarExamples READ grammarExampleRows NOTIFY grammarChanged)
    Q_PROPERTY(int clozeRevision READ clozeRevision NOTIFY clozePicksChanged)
    Q_PROPERTY(QVariantList wordPairs READ wordPairRows NOTIFY wordPairsChanged)
    Q_PROPERTY(bool hasConjugation READ hasConjugation NOTIFY conjugationChanged)
    Q_PROPERTY(QString conjugationGroup READ conjugationGroup NOTIFY conjugationChanged)
    Q_PROPERTY(QVariantList conjugationForms READ conjugationForms NOTIFY conjugationChanged)
    // The pitch strip: the analysis as pitchInfoValue() gives it (empty when
    // the strip is left out) and its pattern label.
    Q_PROPERTY(bool hasPitch READ hasPitch NOTIFY cardChanged)
    Q_PROPERTY(QVariantMap pitch READ pitchValue NOTIFY cardChanged)
    Q_PROPERTY(QString pitchLabel READ pitchLabel NOTIFY cardChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY appChanged)
    Q_PROPERTY(bool saved READ saved NOTIFY savedChanged)

public:
    static constexpr qint64 kanjiLimit = 30;
    static constexpr qint64 grammarLimit = 6;
    static constexpr qint64 pairLimit = 4;
    static constexpr int shownExamples = 4;

    using Conjugator = std::function<BridgeResult<std::optional<ConjugationResult>>(
        const QString &expression, const QString &reading, const QStringList &pos)>;

    explicit CardFaceModel(QObject *parent = nullptr);
    ~CardFaceModel() override;

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    const Card &card() const { return m_card; }
    void setCard(const Card &card);
    QVariantMap cardValue() const { return m_cardValue; }
    void setCardValue(const QVariantMap &value);
    bool revealed() const { return m_revealed; }
    void setRevealed(bool revealed);
    // Replaces the core library's conjugation (tests).
    void setConjugator(Conjugator conjugator) { m_conjugator = std::move(conjugator); }

    QString kanjiState() const;
    const std::optional<KanjiDTO> &kanji() const { return m_kanji; }
    int kanjiStrokes() const;
    QStringList kanjiRadicals() const;
    QString kanjiOnText() const;
    QString kanjiKunText() const;

    const std::vector<GrammarSenseExampleDTO> &grammarExamples() const { return m_examples; }
    QString structureFormula() const;
    int grammarExampleCount() const { return static_cast<int>(m_examples.size()); }
    QVariantList grammarExampleRows() const;
    int clozeRevision() const { return m_clozeRevision; }
    // "neutral", "right", "wrongPick" or "other" for one button of a shown example.
    Q_INVOKABLE QString clozeState(int exampleRow, int optionIndex) const;
    Q_INVOKABLE void pickCloze(int exampleRow, int optionIndex);

    const std::vector<WordPairDTO> &wordPairs() const { return m_pairs; }
    QVariantList wordPairRows() const;

    bool hasConjugation() const { return m_conjugation.has_value(); }
    QString conjugationGroup() const;
    QVariantList conjugationForms() const;

    // The pitch analysis of a vocabulary card (its expression, read as its
    // speech text); none for other cards and for words without moras.
    std::optional<PitchAccentInfo> pitch() const;
    bool hasPitch() const { return pitch().has_value(); }
    QVariantMap pitchValue() const;
    QString pitchLabel() const;

    bool canSave() const { return m_app != nullptr; }
    bool saved() const;
    Q_INVOKABLE void toggleSave();

Q_SIGNALS:
    void appChanged();
    void cardChanged();
    void revealedChanged();
    void kanjiChanged();
    void grammarChanged();
    void clozePicksChanged();
    void wordPairsChanged();
    void conjugationChanged();
    void savedChanged();

private:
    enum class Load { idle, running, done, failed };

    void cardReplaced();
    void startWork();
    static QCoro::Task<void> loadKanji(QPointer<CardFaceModel> self, quint64 generation, Card card);
    static QCoro::Task<void> loadGrammar(QPointer<CardFaceModel> self, quint64 generation, Card card);
    static QCoro::Task<void> loadPairs(QPointer<CardFaceModel> self, quint64 generation, Card card);
    bool current(quint64 generation) const { return generation == m_generation; }

    QPointer<AppModel> m_app;
    Card m_card;
    QVariantMap m_cardValue;
    bool m_revealed = false;
    quint64 m_generation = 0;
    Conjugator m_conjugator;

    Load m_kanjiLoad = Load::idle;
    std::optional<KanjiDTO> m_kanji;
    Load m_grammarLoad = Load::idle;
    std::vector<GrammarSenseExampleDTO> m_examples;
    QHash<qint64, int> m_clozePicks; // example id -> picked button
    int m_clozeRevision = 0;
    Load m_pairsLoad = Load::idle;
    std::vector<WordPairDTO> m_pairs;
    bool m_conjugated = false;
    std::optional<ConjugationResult> m_conjugation;
};

} // namespace tanviro
