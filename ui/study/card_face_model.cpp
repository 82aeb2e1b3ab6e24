/*
 * Gathers what the back of a study card shows and hands it to the view as strings, lists and maps.
 * Setting the app, another card or the revealed state leads to startWork(), which begins only what
 * suits the card and is still idle. The loads are coroutines that keep a weak pointer and the
 * generation they started with; after each wait they test these before they store a result and
 * signal it. cardReplaced() has to run before startWork() for a new card, since it sets the loads
 * back to idle.
 */
#include "study/card_face_model.h"

#include "api/tanviro_api.h"
#include "bridge/core_bridge.h"
#include "pronunciation/pitch_graph.h"
#include "state/app_model.h"
#include "stores/saved_items_store.h"
#include "study/card_section_rules.h"
#include "study/card_text.h"
#include "study/card_value.h"

#include <algorithm>
#include <climits>

namespace tanviro {

CardFaceModel::CardFaceModel(QObject *parent) : QObject(parent), m_conjugator(&CoreBridge::conjugate) {}

CardFaceModel::~CardFaceModel() = default;

void CardFaceModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // Without this the previous app's store would go on raising savedChanged here. If that app has
    // been destroyed, the pointer is null and its connection is gone already.
    if (m_app)
        disconnect(&m_app->savedItems(), nullptr, this, nullptr);
    m_app = app;
    if (m_app)
        connect(&m_app->savedItems(), &SavedItemsStore::itemsChanged, this, &CardFaceModel::savedChanged);
    Q_EMIT appChanged();
    Q_EMIT savedChanged();
    // The card may have been set and revealed before there was an app; its loads can start now.
    // Loads that are running or done are not repeated for the new app.
    startWork();
}

void CardFaceModel::setCardValue(const QVariantMap &value)
{
    if (m_cardValue == value)
        return;
    m_cardValue = value;
    setCard(study::cardFromValue(value));
}

void CardFaceModel::setCard(const Card &card)
{
    // Must be compared before m_card is overwritten. The same key with a changed meaning raises
    // cardChanged but keeps what was loaded; a new key clears it first, so that nobody reading on
    // cardChanged finds the old card's kanji or examples.
    const bool otherCard = card.itemKey != m_card.itemKey;
    m_card = card;
    if (otherCard)
        cardReplaced();
    Q_EMIT cardChanged();
    if (otherCard)
        startWork();
}

std::optional<PitchAccentInfo> CardFaceModel::pitch() const
{
    if (m_card.kind != CardKind::vocab)
        return std::nullopt;
    // Worked out anew at every call: hasPitch, pitchValue() and pitchLabel() each run the
    // analysis, so they follow the card without any state to reset.
    PitchAccentInfo info =
        PitchAccent::analyze(m_card.expression, CardText::speechText(m_card.reading, m_card.expression));
    if (info.moras.isEmpty())
        return std::nullopt;
    return info;
}

QVariantMap CardFaceModel::pitchValue() const
{
    const std::optional<PitchAccentInfo> info = pitch();
    return info ? pronunciation::pitchInfoValue(*info) : QVariantMap();
}

QString CardFaceModel::pitchLabel() const
{
    const std::optional<PitchAccentInfo> info = pitch();
    return info ? pronunciation::pitchPatternLabel(*info) : QString();
}

// Runs after m_card has been set, so whoever reads on these signals sees the new card with nothing
// loaded. The cloze picks stay: they are kept by example id and show again when the same example
// comes back.
void CardFaceModel::cardReplaced()
{
    ++m_generation; // replies for the previous card are dropped
    m_kanjiLoad = Load::idle;
    m_kanji.reset();
    m_grammarLoad = Load::idle;
    m_examples.clear();
    m_pairsLoad = Load::idle;
    m_pairs.clear();
    m_conjugated = false;
    m_conjugation.reset();
    Q_EMIT kanjiChanged();
    Q_EMIT grammarChanged();
    Q_EMIT wordPairsChanged();
    Q_EMIT conjugationChanged();
    Q_EMIT savedChanged();
}

void CardFaceModel::setRevealed(bool revealed)
{
    if (m_revealed == revealed)
        return;
    m_revealed = revealed;
    Q_EMIT revealedChanged();
    if (!revealed)
        return;
    // The back comes on screen again: what failed or found nothing loads again.
    if (m_kanjiLoad == Load::failed)
        m_kanjiLoad = Load::idle;
    // Grammar and pairs have no failed state of their own: an error ends as done with an empty
    // list, just like a search without results. A running load is left alone, so turning the card
    // quickly starts no second one.
    if (m_grammarLoad == Load::done && m_examples.empty())
        m_grammarLoad = Load::idle;
    if (m_pairsLoad == Load::done && m_pairs.empty())
        m_pairsLoad = Load::idle;
    startWork();
}

void CardFaceModel::startWork()
{
    // All three conditions can be met in any order, because each setter calls this again.
    if (!m_revealed || !m_app || m_card.itemKey.isEmpty())
        return;
    const quint64 generation = m_generation;
    if (m_card.kind == CardKind::kanji && m_kanjiLoad == Load::idle) {
        // Marked before the call, since the coroutine runs at once up to its first wait. Dropping
        // the returned task does not cancel it.
        m_kanjiLoad = Load::running;
        [[maybe_unused]] auto task = loadKanji(this, generation, m_card);
    }
    if (m_card.kind == CardKind::grammar && m_grammarLoad == Load::idle) {
        m_grammarLoad = Load::running;
        [[maybe_unused]] auto task = loadGrammar(this, generation, m_card);
    }
    if (m_card.kind == CardKind::vocab && m_pairsLoad == Load::idle) {
        // Without a word the service would answer with unrelated pairs.
        if (m_card.expression.isEmpty()) {
            // The list is empty already, so there is nothing to signal.
            m_pairsLoad = Load::done;
        } else {
            m_pairsLoad = Load::running;
            [[maybe_unused]] auto task = loadPairs(this, generation, m_card);
        }
    }
    if (!m_conjugated && study::hasVerbTag(m_card)) {
        // Set before the outcome is known: a conjugation that fails or has no forms is not tried
        // again until another card comes.
        m_conjugated = true;
        auto result = m_conjugator(m_card.expression, m_card.reading, m_card.pos.value_or(QStringList()));
        // A failed call, no result and a result without forms all leave m_conjugation empty, so
        // hasConjugation() stays false.
        if (result.ok() && result.value() && !result.value()->forms.isEmpty())
            m_conjugation = *result.value();
        Q_EMIT conjugationChanged();
    }
}

// Static, with the card copied, because the face may be deleted during the wait; a plain `this` or
// a reference to m_card could then dangle. The app needs no check before the call, as startWork()
// has just made it.
QCoro::Task<void> CardFaceModel::loadKanji(QPointer<CardFaceModel> self, quint64 generation, Card card)
{
    std::optional<KanjiDTO> found;
    try {
        auto call = self->m_app->api().searchKanji(card.expression, card.level, kanjiLimit);
        const std::vector<KanjiDTO> records = co_await call;
        // The search may return up to kanjiLimit records; only the one that matches the card's
        // expression is taken.
        found = study::exactKanji(records, card.expression);
    } catch (const std::exception &) {
        found.reset();
    }
    // The pointer is tested first, since current() reads a member. After a change of card the load
    // state belongs to the new card and must not be touched.
    if (!self || !self->current(generation))
        co_return;
    self->m_kanji = std::move(found);
    // Finding no match counts as failed too, which lets setRevealed() try again.
    self->m_kanjiLoad = self->m_kanji ? Load::done : Load::failed;
    Q_EMIT self->kanjiChanged();
}

// Asks first for the sense named by the item key, and again without a sense if that gives nothing
// or fails.
QCoro::Task<void> CardFaceModel::loadGrammar(QPointer<CardFaceModel> self, quint64 generation, Card card)
{
    std::vector<GrammarSenseExampleDTO> examples;
    try {
        auto call = self->m_app->api().grammarSenseExamples(card.expression, study::grammarId(card.itemKey),
                                                            grammarLimit);
        examples = co_await call;
    } catch (const std::exception &) {
        examples.clear();
    }
    // Also tests the app, which may have gone during the wait and is needed for the second
    // request.
    if (!self || !self->current(generation) || !self->m_app)
        co_return;
    if (examples.empty()) {
        try {
            auto call = self->m_app->api().grammarSenseExamples(card.expression, std::nullopt, grammarLimit);
            examples = co_await call;
        } catch (const std::exception &) {
            examples.clear();
        }
        // The second wait makes the first check stale, so it is made again.
        if (!self || !self->current(generation))
            co_return;
    }
    self->m_examples = std::move(examples);
    self->m_grammarLoad = Load::done;
    Q_EMIT self->grammarChanged();
}

QCoro::Task<void> CardFaceModel::loadPairs(QPointer<CardFaceModel> self, quint64 generation, Card card)
{
    std::vector<WordPairDTO> pairs;
    try {
        auto call = self->m_app->api().wordPairs(card.expression, std::nullopt, std::nullopt, std::nullopt,
                                                 pairLimit);
        pairs = co_await call;
    } catch (const std::exception &) {
        pairs.clear();
    }
    // A late reply for an earlier card ends here and leaves the new card's pairs and load state as
    // they are.
    if (!self || !self->current(generation))
        co_return;
    self->m_pairs = std::move(pairs);
    self->m_pairsLoad = Load::done;
    Q_EMIT self->wordPairsChanged();
}

QString CardFaceModel::kanjiState() const
{
    if (m_card.kind != CardKind::kanji)
        return {};
    switch (m_kanjiLoad) {
    case Load::done:
        return QStringLiteral("loaded");
    case Load::failed:
        return QStringLiteral("failed");
    // Idle reads as loading too, so a kanji card not yet revealed gives "loading" and never an
    // empty state.
    default:
        return QStringLiteral("loading");
    }
}

int CardFaceModel::kanjiStrokes() const
{
    // A missing count, one below 1 or one too large for an int all read as 0, so the cast cannot
    // overflow.
    return m_kanji && m_kanji->strokes && *m_kanji->strokes >= 1 && *m_kanji->strokes <= INT_MAX
               ? static_cast<int>(*m_kanji->strokes)
               : 0;
}

QStringList CardFaceModel::kanjiRadicals() const
{
    return m_kanji ? m_kanji->radicals : QStringList();
}

QString CardFaceModel::kanjiOnText() const
{
    return m_kanji ? study::onReadingsText(m_kanji->onReadings) : QString();
}

QString CardFaceModel::kanjiKunText() const
{
    return m_kanji ? study::kunReadingsText(m_kanji->kunReadings) : QString();
}

QString CardFaceModel::structureFormula() const
{
    // Works from all loaded examples, including those beyond the rows shown.
    return study::structureFormula(m_examples);
}

QVariantList CardFaceModel::grammarExampleRows() const
{
    QVariantList rows;
    // Up to six examples are loaded but four at most become rows, so grammarExampleCount can
    // exceed the number of rows.
    const auto shown = std::min<std::size_t>(m_examples.size(), shownExamples);
    for (std::size_t i = 0; i < shown; ++i) {
        const GrammarSenseExampleDTO &example = m_examples[i];
        const bool cloze = study::hasCloze(example);
        rows.append(QVariantMap{
            {QStringLiteral("id"), example.id},
            {QStringLiteral("senseTag"), example.senseTag},
            {QStringLiteral("sentenceJa"), example.sentenceJa},
            {QStringLiteral("sentenceVi"), example.sentenceVi},
            {QStringLiteral("hasCloze"), cloze},
            {QStringLiteral("clozeSentence"), example.clozeSentence},
            {QStringLiteral("options"), cloze ? study::clozeOptions(example) : QStringList()},
        });
    }
    return rows;
}

QString CardFaceModel::clozeState(int exampleRow, int optionIndex) const
{
    if (exampleRow < 0 || exampleRow >= grammarExampleCount())
        return {};
    const GrammarSenseExampleDTO &example = m_examples[static_cast<std::size_t>(exampleRow)];
    // Looked up by example id, not by row; without a pick the rule gets no value, which is
    // distinct from button 0.
    const auto picked = m_clozePicks.constFind(example.id);
    return study::clozeStateName(
        study::clozeState(study::clozeOptions(example), optionIndex, example.clozeAnswer,
                          picked == m_clozePicks.cend() ? std::nullopt : std::optional(*picked)));
}

void CardFaceModel::pickCloze(int exampleRow, int optionIndex)
{
    // Limited to the rows shown, while clozeState() accepts any loaded example.
    if (exampleRow < 0 || exampleRow >= std::min(grammarExampleCount(), shownExamples))
        return;
    const GrammarSenseExampleDTO &example = m_examples[static_cast<std::size_t>(exampleRow)];
    if (optionIndex < 0 || optionIndex >= study::clozeOptions(example).size())
        return;
    // A later pick for the same example replaces the earlier one.
    m_clozePicks.insert(example.id, optionIndex);
    // clozeState() is a plain call with no change signal of its own. A binding that also reads
    // clozeRevision is worked out again after each pick.
    ++m_clozeRevision;
    Q_EMIT clozePicksChanged();
}

QVariantList CardFaceModel::wordPairRows() const
{
    QVariantList rows;
    for (const WordPairDTO &pair : m_pairs) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), pair.id},
            {QStringLiteral("words"), QStringLiteral("%1 \u2194 %2").arg(pair.targetWord, pair.partnerWord)},
            {QStringLiteral("particles"), study::pairParticles(pair)},
            {QStringLiteral("typeLabel"), pair.typeLabel},
            {QStringLiteral("meanings"),
             QStringLiteral("%1 \u2194 %2").arg(pair.targetMeaning, pair.partnerMeaning)},
        });
    }
    return rows;
}

QString CardFaceModel::conjugationGroup() const
{
    return m_conjugation ? m_conjugation->group : QString();
}

QVariantList CardFaceModel::conjugationForms() const
{
    QVariantList forms;
    if (!m_conjugation)
        return forms;
    for (const ConjugatedForm &form : m_conjugation->forms) {
        forms.append(QVariantMap{{QStringLiteral("name"), form.name},
                                 {QStringLiteral("expression"), form.expression},
                                 {QStringLiteral("label"), study::conjugationLabel(form.name)}});
    }
    return forms;
}

bool CardFaceModel::saved() const
{
    if (!m_app || m_card.itemKey.isEmpty())
        return false;
    // toggleSave() derives its target in the same way, so both speak of the same notebook entry.
    // The two must stay in step.
    const study::SaveTarget target = study::saveTarget(m_card.itemKey);
    return m_app->savedItems().isSaved(target.kind, target.key);
}

void CardFaceModel::toggleSave()
{
    if (!m_app || m_card.itemKey.isEmpty())
        return;
    const study::SaveTarget target = study::saveTarget(m_card.itemKey);
    // Raises no signal itself: the view learns of the new state when the store reports
    // itemsChanged, which setApp() has connected to savedChanged.
    m_app->savedItems().toggle(target.kind, target.key, m_card.expression, m_card.reading, m_card.meaning,
                               m_card.level);
}

} // namespace tanviro
