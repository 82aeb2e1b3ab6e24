/*
 * Runs the look-up behind the conjugation page and tells the page what changed. Input arrives
 * through setQuery and setManualPos; lookingUp sends the trimmed text to the word search, tries
 * one hit, then falls back to the hand-picked class. Results leave through showResult,
 * setErrorMessage and setSearching, which emit on change. Both showResult and setSearching
 * recompute the picker's visibility from shared flags, so the order in which lookingUp calls them
 * decides whether the picker flickers.
 */
#include "dictionary/conjugation_model.h"

#include "api/tanviro_api.h"
#include "bridge/core_bridge.h"
#include "dictionary/conjugation_rules.h"
#include "dictionary/dictionary_fetch.h"
#include "dictionary/installed_services.h"
#include "state/app_model.h"
#include "study/card_speaker.h"
#include "text/search_text.h"

#include <QCoreApplication>

namespace tanviro {

namespace conjugation {
namespace {

constexpr float conjugationSpeechRate = 0.85f;

// A conjugation with at least one form, or none.
std::optional<ConjugationResult> usable(const QString &expression, const QString &reading,
                                        const QStringList &pos)
{
    // A failed call, an answer without a conjugation and a conjugation without forms all end as
    // none, so callers have one case to test. The order matters: value() is read after ok() has
    // passed.
    BridgeResult<std::optional<ConjugationResult>> conjugated =
        CoreBridge::conjugate(expression, reading, pos);
    if (!conjugated.ok() || !conjugated.value() || conjugated.value()->forms.isEmpty())
        return std::nullopt;
    return *conjugated.value();
}

} // namespace
} // namespace conjugation

ConjugationModel::ConjugationModel(QObject *parent)
    : ConjugationModel(dictionary::installedApp(), dictionary::installedSpeaker(), parent)
{}

ConjugationModel::ConjugationModel(AppModel &app, CardSpeaker &speaker, QObject *parent)
    : QObject(parent), m_app(&app), m_speaker(speaker)
{}

void ConjugationModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    // canLookUp() is computed from m_query, so its old answer has to be taken before the
    // assignment. Going from an empty field to "食" emits the change; going on to "食べ" does not.
    const bool could = canLookUp();
    m_query = query;
    Q_EMIT queryChanged();
    if (canLookUp() != could)
        Q_EMIT canLookUpChanged();
}

bool ConjugationModel::canLookUp() const
{
    return !m_searching && !trimSpacesAndTabs(m_query).isEmpty();
}

QString ConjugationModel::resolvedReading() const
{
    return m_resolvedReading == m_resolvedExpr ? QString() : m_resolvedReading;
}

QString ConjugationModel::groupCaption() const
{
    return m_result ? conjugation::groupLabel(m_result->group) : QString();
}

QVariantList ConjugationModel::forms() const
{
    QVariantList list;
    if (!m_result)
        return list;
    for (const conjugation::FormRow &row : conjugation::formRows(*m_result)) {
        list.append(QVariantMap{{QStringLiteral("label"), row.label},
                                {QStringLiteral("hint"), row.hint},
                                {QStringLiteral("expression"), row.expression},
                                {QStringLiteral("reading"), row.reading},
                                {QStringLiteral("spoken"), row.spoken}});
    }
    return list;
}

void ConjugationModel::setManualPos(const QString &code)
{
    if (m_manualPos == code)
        return;
    m_manualPos = code;
    Q_EMIT manualPosChanged();
    if (m_pickerShown && !m_query.isEmpty()) {
        // Dropping the task does not cancel it: a QCoro coroutine starts at once and keeps itself
        // alive until it ends. The new class is already stored by then, since lookingUp reads it
        // from the member.
        [[maybe_unused]] auto task = lookingUp(true);
    }
}

int ConjugationModel::manualPosIndex() const
{
    const QList<conjugation::PosChoice> &choices = conjugation::posChoices();
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (m_manualPos == QLatin1String(choices.at(i).code))
            return static_cast<int>(i);
    }
    return -1;
}

QVariantList ConjugationModel::posChoices()
{
    QVariantList list;
    for (const conjugation::PosChoice &choice : conjugation::posChoices()) {
        // The table holds source texts, translated here on reading. The context has to match the
        // one in the table's QT_TRANSLATE_NOOP marks, or no translation is found.
        list.append(
            QVariantMap{{QStringLiteral("code"), QString::fromLatin1(choice.code)},
                        {QStringLiteral("label"), QCoreApplication::translate("Conjugation", choice.label)}});
    }
    return list;
}

void ConjugationModel::lookup()
{
    [[maybe_unused]] auto task = lookingUp();
}

void ConjugationModel::speak(const QString &text)
{
    m_speaker.speak(text, conjugation::conjugationSpeechRate);
}

void ConjugationModel::stop()
{
    m_speaker.stop();
}

QCoro::Task<void> ConjugationModel::lookingUp(bool fromPicker)
{
    // One look-up at a time, so a second Return cannot leave the first
    // verb's result on show under the second.
    if (m_searching)
        co_return;
    const QString typed = trimSpacesAndTabs(m_query);
    if (typed.isEmpty())
        co_return;
    // The page may be destroyed while the search is awaited. These local guards live in the
    // coroutine frame, so they can be tested afterwards without touching a member of a dead model.
    QPointer<ConjugationModel> self(this);
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
    // Set before setSearching, which recomputes the picker: the other way round, a look-up started
    // by the picker could hide it for a moment.
    m_pickerLookUp = fromPicker;
    setSearching(true);
    setErrorMessage(QString());
    // Cleared after searching is on. With neither a result nor a running search the picker would
    // show, so clearing first would flash it when the old result came from the service.
    showResult(std::nullopt);
    auto request = app->api().searchVocab(typed, std::nullopt, conjugation::hitLimit, false);
    auto settling = dictionary::settled(std::move(request), "the verb search failed:");
    std::optional<std::vector<VocabDTO>> found = co_await settling;
    if (!self || !app)
        co_return;
    const std::vector<VocabDTO> hits = found.value_or(std::vector<VocabDTO>());

    // One hit gets its chance. If it has no tags or yields no forms, the rest are not tried and
    // the typed text goes on to the manual class.
    if (const std::optional<std::size_t> chosen = conjugation::chooseHit(hits, typed);
        chosen && hits[*chosen].pos) {
        const VocabDTO &hit = hits[*chosen];
        if (auto result = conjugation::usable(hit.expression, hit.reading, *hit.pos)) {
            showResult(std::move(result), false, hit.expression, hit.reading,
                       hit.displayMeaning(app->glossLang()));
            // Comes after showResult for the same reason: ending the search while no result is set
            // would show the picker briefly.
            setSearching(false);
            co_return;
        }
    }
    // The class picked by hand only for a text that can be a verb of it.
    if (conjugation::fitsClass(typed, m_manualPos)) {
        // The typed text serves as both expression and reading, so resolvedReading() comes out
        // empty. No meaning is passed, which clears the one from an earlier hit.
        if (auto result = conjugation::usable(typed, typed, {m_manualPos}))
            showResult(std::move(result), true, typed, typed);
    }
    if (!m_result)
        setErrorMessage(conjugation::failureText(typed));
    // The flag has to fall on each path that resumes with a live model, or canLookUp() would stay
    // false and later look-ups would return at once.
    setSearching(false);
}

void ConjugationModel::setSearching(bool searching)
{
    if (m_searching == searching)
        return;
    const bool could = canLookUp();
    m_searching = searching;
    if (!searching)
        m_pickerLookUp = false;
    Q_EMIT searchingChanged();
    if (canLookUp() != could)
        Q_EMIT canLookUpChanged();
    updatePickerShown();
}

void ConjugationModel::setErrorMessage(const QString &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void ConjugationModel::showResult(std::optional<ConjugationResult> result, bool manual,
                                  const QString &expression, const QString &reading, const QString &meaning)
{
    if (!result && !m_result)
        return;
    // Clearing leaves the resolved texts of the last verb in place, so hasResult has to be checked
    // before they are shown.
    m_result = std::move(result);
    m_manualResult = m_result && manual;
    // The resolved texts change only with a result.
    if (m_result) {
        m_resolvedExpr = expression;
        m_resolvedReading = reading;
        m_resolvedMeaning = meaning;
    }
    Q_EMIT resultChanged();
    updatePickerShown();
}

void ConjugationModel::updatePickerShown()
{
    // The conditional binds loosest: under a result m_manualResult alone decides, and the search
    // flags count when there is none.
    const bool shown = m_result ? m_manualResult : !m_searching || m_pickerLookUp;
    if (m_pickerShown == shown)
        return;
    m_pickerShown = shown;
    Q_EMIT pickerShownChanged();
}

} // namespace tanviro
