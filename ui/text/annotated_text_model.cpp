/*
 * Keeps the tokens the annotation service gives for a text and answers for one of them by
 * position: its detail card, its speech and its place in the notebook. annotate() raises the flags
 * and a generation number, then hands a static coroutine what it needs to outlive the model. The
 * coroutine writes tokens or a failure only if the model lives and no later request began. The
 * card is not stored but worked out from the selection on each read, so whatever may alter it
 * emits detailChanged.
 */
#include "text/annotated_text_model.h"

#include "api/tanviro_api.h"
#include "state/app_model.h"
#include "stores/saved_items_store.h"
#include "study/card_speaker.h"
#include "study/study_session_host.h"
#include "text/annotated_text_rules.h"

namespace tanviro {

namespace {

constexpr float annotatedSpeechRate = 0.85f;

} // namespace

AnnotatedTextModel::AnnotatedTextModel(QObject *parent)
    : AnnotatedTextModel(*StudySessionHost::screenEnvironment().app,
                         *StudySessionHost::screenEnvironment().speaker, parent)
{}

AnnotatedTextModel::AnnotatedTextModel(AppModel &app, CardSpeaker &speaker, QObject *parent)
    : QObject(parent), m_app(app), m_speaker(speaker)
{
    // The save mark follows the notebook, whoever changes it.
    connect(&app.savedItems(), &SavedItemsStore::itemsChanged, this, &AnnotatedTextModel::detailChanged);
}

void AnnotatedTextModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

QVariantMap AnnotatedTextModel::detail() const
{
    const AnnotatedTokenDTO *token = m_tokens.at(m_selected);
    if (!token)
        return {};
    return {{QStringLiteral("surface"), token->surface},
            {QStringLiteral("reading"), annotated::cardReading(*token)},
            {QStringLiteral("level"), token->level.value_or(QString())},
            {QStringLiteral("rootForm"), annotated::cardRootForm(*token)},
            {QStringLiteral("hanViet"), token->hanViet.value_or(QString())},
            {QStringLiteral("meaning"), token->meaningVi.value_or(QString())},
            {QStringLiteral("savable"), annotated::saveArguments(*token).has_value()}};
}

bool AnnotatedTextModel::detailSaved() const
{
    const AnnotatedTokenDTO *token = m_tokens.at(m_selected);
    if (!token)
        return false;
    const auto arguments = annotated::saveArguments(*token);
    // Looks up the same kind and key that toggleSave() hands over, so the mark and the button
    // speak of one item.
    return arguments && m_app.savedItems().isSaved(arguments->kind, arguments->key);
}

void AnnotatedTextModel::load()
{
    [[maybe_unused]] auto task = annotate();
}

QCoro::Task<void> AnnotatedTextModel::annotate()
{
    setLoading(true);
    setFailed(false);
    // The coroutine is static and owns a copy of the text, because the model may be deleted while
    // the request is out. Raising the generation makes earlier requests stale: if request 1 is
    // still out when this starts 2, reply 1 finds 2 and stops.
    return annotation(this, m_app, m_text, ++m_generation);
}

QCoro::Task<void> AnnotatedTextModel::annotation(QPointer<AnnotatedTextModel> guard, AppModel &app,
                                                 QString text, quint64 generation)
{
    std::optional<std::vector<AnnotatedTokenDTO>> tokens;
    try {
        auto request = app.api().annotate(text);
        tokens = co_await request;
    } catch (...) {
        // Every failure is the same to the learner: the message is dropped.
    }
    // The guard comes first, as the generation can't be read from a deleted model. A stale reply
    // leaves the flags alone too: they belong to the later request.
    if (!guard || guard->m_generation != generation)
        co_return;
    if (tokens) {
        // Kept beside the tokens because setText() may change m_text before the next load, and
        // spokenText() has to search the text these surfaces came from.
        guard->m_tokensText = text;
        guard->m_tokens.reset(std::move(*tokens));
        guard->setLoading(false);
        Q_EMIT guard->detailChanged();
    } else {
        // Failed is set before loading ends, so the view never sees a moment with neither.
        guard->setFailed(true);
        guard->setLoading(false);
    }
}

void AnnotatedTextModel::select(int position)
{
    m_selected = m_selected == position ? -1 : position;
    Q_EMIT selectedChanged();
    Q_EMIT detailChanged();
}

void AnnotatedTextModel::speak(int position)
{
    if (m_tokens.at(position))
        m_speaker.speak(annotated::spokenText(m_tokens.tokens(), position, m_tokensText),
                        annotatedSpeechRate);
}

void AnnotatedTextModel::toggleSave(int position)
{
    const AnnotatedTokenDTO *token = m_tokens.at(position);
    if (!token)
        return;
    if (const auto arguments = annotated::saveArguments(*token)) {
        m_app.savedItems().toggle(arguments->kind, arguments->key, arguments->title, arguments->subtitle,
                                  arguments->meaning, arguments->level);
    }
}

void AnnotatedTextModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void AnnotatedTextModel::setFailed(bool failed)
{
    if (failed == m_failed)
        return;
    m_failed = failed;
    Q_EMIT failedChanged();
}

} // namespace tanviro
