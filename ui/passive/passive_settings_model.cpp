/*
 * Keeps the screen's copy of the passive settings in step with the store and the preview. Every
 * setter goes through one template that compares, stores, saves, signals and then tells the
 * preview. List controls work by index: getters look the stored value up in the choice lists, and
 * setters turn an index back into a value. When the screen appears, a coroutine loads the preview
 * deck and then settles the notification permission.
 */
#include "passive/passive_settings_model.h"

#include "passive/passive_config_store.h"
#include "passive/passive_notifier.h"
#include "passive/passive_settings_rules.h"
#include "state/app_model.h"
#include "study/study_session_host.h"

#include <QPointer>

namespace tanviro {

PassiveSettingsModel::PassiveSettingsModel(QObject *parent)
    : PassiveSettingsModel(*StudySessionHost::screenEnvironment().app, StudySessionHost::screenClock(),
                           StudySessionHost::environment().notifier, StudySessionHost::environment().tts,
                           StudySessionHost::environment().images, parent)
{}

// The record has to be loaded before the preview is built on it. This holds because m_config is
// declared ahead of m_preview, and members are built in declaration order, not in the order
// written here.
PassiveSettingsModel::PassiveSettingsModel(AppModel &app, Clock &clock, PassiveNotifier *notifier,
                                           JapaneseTTS *tts, CardImageCache *images, QObject *parent)
    : QObject(parent), m_app(app), m_notifier(notifier), m_config(PassiveConfigStore::load(app.defaults())),
      m_preview(app, clock, tts, images, m_config, this)
{
    // Passing `this` as context ends the connection with the model, so the lambda can't reach a
    // destroyed preview.
    connect(&app, &AppModel::selectedLevelChanged, this,
            [this] { [[maybe_unused]] auto loading = m_preview.reloadForLevel(); });
}

PassiveSettingsModel::~PassiveSettingsModel() = default;

template <typename Value> void PassiveSettingsModel::set(Value PassiveConfig::*field, Value value)
{
    if (m_config.*field == value)
        return;
    m_config.*field = value;
    // The field is written first because save takes the whole record. Saving before the signal
    // lets a handler that reads the store find the new value.
    PassiveConfigStore::save(m_config, m_app.defaults());
    Q_EMIT configChanged();
    m_preview.configEdited();
}

int PassiveSettingsModel::intervalIndex() const
{
    // For 60 seconds this gives 4; a stored 1000 is not in the list and gives -1.
    return int(passiveIntervalPresets().indexOf(m_config.intervalSeconds));
}

int PassiveSettingsModel::positionIndex() const
{
    return int(allPassivePanelPositions().indexOf(m_config.position));
}

int PassiveSettingsModel::dwellIndex() const
{
    return int(passiveDwellPresets().indexOf(m_config.dwellSeconds));
}

QStringList PassiveSettingsModel::intervalLabels()
{
    QStringList labels;
    for (const qint64 seconds : passiveIntervalPresets())
        labels.append(passiveIntervalLabel(seconds));
    return labels;
}

QStringList PassiveSettingsModel::dwellLabels()
{
    QStringList labels;
    for (const qint64 seconds : passiveDwellPresets())
        labels.append(passiveDwellLabel(seconds));
    return labels;
}

QStringList PassiveSettingsModel::positionLabels()
{
    QStringList labels;
    for (const PassivePanelPosition position : allPassivePanelPositions())
        labels.append(passivePanelPositionLabel(position));
    return labels;
}

void PassiveSettingsModel::setCardsEnabled(bool on)
{
    set(&PassiveConfig::enabled, on);
}

// The cast is needed because set deduces Value from both arguments, and an int beside a qint64
// field would not compile.
void PassiveSettingsModel::setDailyCap(int cap)
{
    set(&PassiveConfig::dailyCap, qint64(cap));
}

void PassiveSettingsModel::setStartHour(int hour)
{
    set(&PassiveConfig::startHour, qint64(hour));
}

void PassiveSettingsModel::setEndHour(int hour)
{
    set(&PassiveConfig::endHour, qint64(hour));
}

void PassiveSettingsModel::setQuizMode(bool on)
{
    set(&PassiveConfig::quizMode, on);
}

void PassiveSettingsModel::setIncludeImage(bool on)
{
    set(&PassiveConfig::includeImage, on);
}

void PassiveSettingsModel::setIncludeHanViet(bool on)
{
    set(&PassiveConfig::includeHanViet, on);
}

void PassiveSettingsModel::setIncludeExample(bool on)
{
    set(&PassiveConfig::includeExample, on);
}

void PassiveSettingsModel::setSoundEnabled(bool on)
{
    set(&PassiveConfig::soundEnabled, on);
}

void PassiveSettingsModel::setIntervalIndex(int index)
{
    // The getter's -1 for "no match" is dropped here too, so writing it back leaves the stored
    // pace alone. Index 4 stores 60 seconds.
    if (index < 0 || index >= passiveIntervalPresets().size())
        return;
    set(&PassiveConfig::intervalSeconds, passiveIntervalPresets().at(index));
}

void PassiveSettingsModel::setQuizChoices(int count)
{
    if (count != 3 && count != 4)
        return;
    set(&PassiveConfig::quizChoices, qint64(count));
}

void PassiveSettingsModel::setPositionIndex(int index)
{
    if (index < 0 || index >= allPassivePanelPositions().size())
        return;
    set(&PassiveConfig::position, allPassivePanelPositions().at(index));
}

void PassiveSettingsModel::setDwellIndex(int index)
{
    if (index < 0 || index >= passiveDwellPresets().size())
        return;
    set(&PassiveConfig::dwellSeconds, passiveDwellPresets().at(index));
}

void PassiveSettingsModel::appear()
{
    [[maybe_unused]] auto steps = appearSteps();
}

QCoro::Task<void> PassiveSettingsModel::appearSteps()
{
    // The screen can be closed while the deck loads, which destroys the model but not the
    // suspended coroutine. The pointer then reads null, and members must not be touched.
    QPointer<PassiveSettingsModel> self(this);
    auto loading = m_preview.loadPassiveDeck();
    co_await loading;
    if (!self)
        co_return;
    auto checking = checkPermission();
    co_await checking;
}

QCoro::Task<void> PassiveSettingsModel::checkPermission()
{
    // Without a notifier the flag keeps its initial true and no signal goes out.
    if (!m_notifier)
        co_return;
    QPointer<PassiveSettingsModel> self(this);
    PassiveNotifier *notifier = m_notifier;
    auto refreshing = notifier->refreshAuthorization();
    bool authorized = co_await refreshing;
    if (!self)
        co_return;
    // The learner is asked only after the refresh says no, and that second answer replaces the
    // first. Each await needs its own check that the model still exists.
    if (!authorized) {
        auto requesting = notifier->requestAuthorization();
        authorized = co_await requesting;
        if (!self)
            co_return;
    }
    if (m_notifAuthorized != authorized) {
        m_notifAuthorized = authorized;
        Q_EMIT notifAuthorizedChanged();
    }
}

} // namespace tanviro
