/*
 * Holds a navigation state and ties it to the model and to outside requests. Raw section strings
 * are parsed, a changed copy of the state is built, and apply() stores it and signals the
 * differences. Footer figures are read from the model when asked for, and figuresChanged tells
 * when to ask again. Syncing, flushing and reloading run as coroutines that their callers do not
 * wait for.
 */
#include "shell/window_navigator.h"

#include "passive/passive_notices.h"
#include "state/app_model.h"
#include "stores/streak_store.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

namespace tanviro {

namespace {

// The id is the raw value, which select() and go() parse back into the section.
QVariantMap sectionEntry(AppSection section)
{
    return {{QStringLiteral("id"), sectionRawValue(section)},
            {QStringLiteral("title"), sectionTitle(section)},
            {QStringLiteral("symbol"), sectionSymbol(section)}};
}

QVariantList groupList(const QList<SectionGroup> &groups)
{
    QVariantList list;
    for (const SectionGroup &group : groups) {
        QVariantList sections;
        for (AppSection section : group.sections)
            sections.append(sectionEntry(section));
        list.append(
            QVariantMap{{QStringLiteral("title"), group.title}, {QStringLiteral("sections"), sections}});
    }
    return list;
}

QCoro::Task<void> syncAndAttach(QPointer<AppModel> model)
{
    auto syncing = model->syncNow();
    co_await syncing;
    // The model may be destroyed during the sync; the QPointer is then null and the stores are not
    // configured.
    if (!model)
        co_return;
    auto attaching = model->configureUserStores();
    co_await attaching;
}

// Uses the model only before the await, so the pointer needs no second look afterwards.
QCoro::Task<void> flush(QPointer<AppModel> model)
{
    auto flushing = model->flushSync();
    co_await flushing;
}

QCoro::Task<void> reload(QPointer<AppModel> model)
{
    auto loading = model->loadDeck();
    co_await loading;
}

} // namespace

WindowNavigator::WindowNavigator(QObject *parent) : QObject(parent)
{
    // Passing this as the context ends both connections when the navigator is destroyed.
    PassiveNotices &notices = PassiveNotices::instance();
    // A tapped passive card opens Study; the pronunciation request routes.
    connect(&notices, &PassiveNotices::cardTapped, this, [this] { select(QStringLiteral("study")); });
    connect(&notices, &PassiveNotices::pronounceCard, this, [this] { go(QStringLiteral("pronunciation")); });
}

void WindowNavigator::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    if (m_model) {
        // The streak store is a sender of its own and needs its own disconnect. Otherwise a
        // replaced model would go on triggering figuresChanged here.
        disconnect(m_model, nullptr, this, nullptr);
        disconnect(&m_model->streak(), nullptr, this, nullptr);
    }
    m_model = model;
    if (model) {
        connect(model, &AppModel::dueQueueChanged, this, &WindowNavigator::figuresChanged);
        // Signing in (any way) takes in the grades given outside the window.
        connect(model, &AppModel::userChanged, this, [this] {
            // Only the step from signed out to signed in drains; a userChanged while already
            // signed in passes by.
            if (m_model && m_model->isLoggedIn() && !m_wasSignedIn)
                m_model->drainWidgetReviews();
            m_wasSignedIn = m_model && m_model->isLoggedIn();
        });
        // A model that arrives signed in is not taken for a new sign-in at its next userChanged.
        m_wasSignedIn = model->isLoggedIn();
        StreakStore *streak = &model->streak();
        connect(streak, &StreakStore::streakChanged, this, &WindowNavigator::figuresChanged);
        connect(streak, &StreakStore::todayCountChanged, this, &WindowNavigator::figuresChanged);
        connect(streak, &StreakStore::dailyGoalChanged, this, &WindowNavigator::figuresChanged);
    }
    // Both are sent for a null model too, since figures() then falls back to zeros.
    Q_EMIT modelChanged();
    Q_EMIT figuresChanged();
}

QString WindowNavigator::selection() const
{
    return sectionRawValue(m_navigation.selection);
}

void WindowNavigator::select(const QString &raw)
{
    const std::optional<AppSection> section = sectionFromRawValue(raw);
    if (!section)
        return;
    // Only the selection changes; the copy keeps the More path as it was.
    Navigation next = m_navigation;
    next.selection = *section;
    apply(next);
}

QStringList WindowNavigator::morePath() const
{
    QStringList path;
    for (AppSection section : m_navigation.morePath)
        path.append(sectionRawValue(section));
    return path;
}

QVariantList WindowNavigator::sidebarGroups()
{
    return groupList(tanviro::sidebarGroups());
}

QVariantList WindowNavigator::moreGroups()
{
    return groupList(tanviro::moreGroups());
}

QVariantList WindowNavigator::allSectionList()
{
    QVariantList list;
    for (AppSection section : allSections())
        list.append(sectionEntry(section));
    return list;
}

QStringList WindowNavigator::levels()
{
    return {QStringLiteral("N5"), QStringLiteral("N4"), QStringLiteral("N3"), QStringLiteral("N2"),
            QStringLiteral("N1")};
}

void WindowNavigator::go(const QString &raw)
{
    const std::optional<AppSection> section = sectionFromRawValue(raw);
    if (!section)
        return;
    Navigation next = m_navigation;
    // The qualifier is needed because the member go() hides the free function. With the regular
    // size class the section is selected directly and the More path does not grow.
    tanviro::go(next, *section, SizeClass::regular);
    apply(next);
}

void WindowNavigator::openUrl(const QString &url)
{
    // The section goes back through its raw value: host "rapid" gives skim, passed on as "skim".
    // Other hosts leave the navigation alone.
    if (const std::optional<AppSection> section = sectionForUrl(url))
        go(sectionRawValue(*section));
}

QString WindowNavigator::sectionTitle(const QString &raw)
{
    const std::optional<AppSection> section = sectionFromRawValue(raw);
    // An unknown raw value gives an empty string.
    return section ? tanviro::sectionTitle(*section) : QString();
}

QString WindowNavigator::sectionSymbol(const QString &raw)
{
    const std::optional<AppSection> section = sectionFromRawValue(raw);
    return section ? tanviro::sectionSymbol(*section) : QString();
}

void WindowNavigator::windowActivated()
{
    if (!m_model || !m_model->isLoggedIn())
        return;
    // Grades given outside the window are drained before the sync is started.
    m_model->drainWidgetReviews();
    [[maybe_unused]] auto task = syncAndAttach(m_model);
}

void WindowNavigator::windowHidden()
{
    if (!m_model)
        return;
    [[maybe_unused]] auto task = flush(m_model);
}

void WindowNavigator::chooseLevel(const QString &level)
{
    if (!m_model)
        return;
    // The level is chosen first, so the reload begins with the new choice made.
    m_model->selectLevel(level);
    [[maybe_unused]] auto task = reload(m_model);
}

FooterFigures WindowNavigator::figures() const
{
    if (!m_model)
        return {};
    const StreakStore &streak = m_model->streak();
    // The order follows the fields of FooterFigures: streak, today, goal, due. All four are ints,
    // so swapped values would still compile.
    return {streak.streak(), streak.todayCount(), streak.dailyGoal(), m_model->deckCount()};
}

void WindowNavigator::apply(const Navigation &next)
{
    // Both comparisons must come before the assignment, after which old and new would be equal.
    // Storing before emitting lets slots read the new state.
    const bool selectionChangedNow = next.selection != m_navigation.selection;
    const bool pathChanged = next.morePath != m_navigation.morePath;
    m_navigation = next;
    if (selectionChangedNow)
        Q_EMIT selectionChanged();
    if (pathChanged)
        Q_EMIT morePathChanged();
    // Sent even when nothing changed, so choosing the section already shown still counts as
    // opening it.
    Q_EMIT sectionOpened();
}

} // namespace tanviro
