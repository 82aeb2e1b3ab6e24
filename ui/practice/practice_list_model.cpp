/*
 * Loads a practice list for the app's selected level, asks again without a level when that answer
 * is empty, and serves the rows by role. The constructor's fetch function supplies the items, and
 * a generation counter makes the newest load win. New items are sorted into numbered groups before
 * the model is reset. The selection is kept as an id, and the shown and marked rows are worked out
 * from it when asked, so it carries over a reload.
 */
#include "practice/practice_list_model.h"

#include "practice/practice_rules.h"
#include "settings/settings_rules.h"
#include "state/app_model.h"
#include "study/card_speaker.h"
#include "study/study_session_host.h"

#include <algorithm>

namespace tanviro {

namespace practice {
namespace {

constexpr float practiceSpeechRate = 0.85f;

// The items of one request, or none with the failure's text.
struct Fetched
{
    // Unset means the request failed; an empty list means it succeeded with no rows, and only that
    // leads to the second request.
    std::optional<QVariantList> items;
    QString error;
};

// The fetch function is taken by value so that the coroutine owns a copy and can go on if the
// model is destroyed meanwhile. Failures come back as text, so the caller still reaches its
// setLoading(false).
QCoro::Task<Fetched> fetchSettled(PracticeListModel::Fetch fetch, TanviroAPI &api,
                                  std::optional<QString> level)
{
    Fetched fetched;
    try {
        fetched.items = co_await fetch(api, std::move(level));
    } catch (...) {
        fetched.error = errorMessage(std::current_exception());
    }
    co_return fetched;
}

} // namespace

} // namespace practice

PracticeListModel::PracticeListModel(Fetch fetch, bool keepEmptyFirst, QObject *parent)
    : QAbstractListModel(parent), m_fetch(std::move(fetch)), m_keepEmptyFirst(keepEmptyFirst)
{}

PracticeListModel::~PracticeListModel()
{
    stopSpeech();
}

int PracticeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PracticeListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid and out-of-range indexes, which keeps the at() below within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariantMap item = m_items.at(index.row()).toMap();
    switch (role) {
    case ItemRole:
        return item;
    case IdRole:
        return item.value(QStringLiteral("id"));
    case MarkedRole:
        return index.row() == markedRow();
    case IndexRole:
        return index.row();
    case GroupRole:
        // Rows without a group give 0, so an ungrouped list is all one group.
        return item.value(QStringLiteral("group")).toInt();
    default:
        return {};
    }
}

QHash<int, QByteArray> PracticeListModel::roleNames() const
{
    return {{ItemRole, "item"},
            {IdRole, "itemId"},
            {MarkedRole, "marked"},
            {IndexRole, "row"},
            {GroupRole, "group"}};
}

void PracticeListModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // Without this, a level change in the former app would still start a load here. Setting an app
    // starts no load itself.
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (app)
        connect(app, &AppModel::selectedLevelChanged, this, &PracticeListModel::load);
    Q_EMIT appChanged();
}

QStringList PracticeListModel::ids() const
{
    QStringList ids;
    ids.reserve(m_items.size());
    for (const QVariant &item : m_items)
        ids.append(item.toMap().value(QStringLiteral("id")).toString());
    return ids;
}

QVariantMap PracticeListModel::shownItem() const
{
    const int shown = practice::shownIndex(ids(), m_selectedId);
    return shown < 0 ? QVariantMap() : m_items.at(shown).toMap();
}

QString PracticeListModel::shownId() const
{
    return shownItem().value(QStringLiteral("id")).toString();
}

int PracticeListModel::markedRow() const
{
    return practice::markedIndex(ids(), m_selectedId);
}

void PracticeListModel::load()
{
    [[maybe_unused]] auto task = startLoad();
}

QCoro::Task<void> PracticeListModel::startLoad()
{
    // Each load remembers its own number. If load 1 is waiting when a level change starts load 2,
    // load 1 resumes, finds 2 in m_generation and leaves without touching the rows.
    const quint64 generation = ++m_generation;
    setLoading(true);
    if (!m_app) {
        setLoading(false);
        co_return;
    }
    QPointer<PracticeListModel> self(this);
    TanviroAPI &api = m_app->api();
    const QString level = m_app->selectedLevel();
    practice::Fetched fetched = co_await practice::fetchSettled(m_fetch, api, level);
    // An outdated load leaves the loading flag on, because the newer load will clear it.
    if (!self || generation != m_generation)
        co_return;
    if (fetched.items && fetched.items->isEmpty()) {
        if (m_keepEmptyFirst)
            setItems({});
        fetched = co_await practice::fetchSettled(m_fetch, api, std::nullopt);
        if (!self || generation != m_generation)
            co_return;
    }
    // On failure the current rows stay and only the error text changes.
    if (fetched.items) {
        setItems(std::move(*fetched.items));
        setErrorText(QString());
    } else {
        setErrorText(fetched.error);
    }
    setLoading(false);
}

void PracticeListModel::select(const QString &id)
{
    if (m_selectedId == id)
        return;
    m_selectedId = id;
    // The mark may move between any two rows, so the whole range is announced. An empty list is
    // skipped, since its last row would be -1.
    if (!m_items.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), {MarkedRole});
    Q_EMIT shownChanged();
}

void PracticeListModel::speak(const QString &text) const
{
    if (CardSpeaker *speaker = StudySessionHost::environment().speaker)
        speaker->speak(text, practice::practiceSpeechRate);
}

void PracticeListModel::stopSpeech() const
{
    if (CardSpeaker *speaker = StudySessionHost::environment().speaker)
        speaker->stop();
}

void PracticeListModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void PracticeListModel::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

void PracticeListModel::setItems(QVariantList items)
{
    m_groupNames.clear();
    if (!m_groupField.isEmpty()) {
        QStringList names;
        for (const QVariant &item : items)
            names.append(item.toMap().value(m_groupField).toString());
        const QList<int> groups = practice::firstSeenGroups(names);
        QVariantList grouped;
        // The empty test comes first because max_element on an empty list returns end, which must
        // not be read. With groups 0, 1, 0 the rows come out as 0, 2, 1: grouped, and in their old
        // order within each group.
        for (int group = 0; !items.isEmpty() && group <= *std::max_element(groups.begin(), groups.end());
             ++group) {
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (groups.at(i) != group)
                    continue;
                QVariantMap item = items.at(i).toMap();
                item.insert(QStringLiteral("group"), group);
                grouped.append(item);
                // True only at a group's first row, so each name is added once and sits at its
                // group's number.
                if (m_groupNames.size() == group)
                    m_groupNames.append(names.at(i));
            }
        }
        items = std::move(grouped);
    }
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    // Signals follow the finished reset, so handlers see rows and group names that match.
    Q_EMIT itemsChanged();
    Q_EMIT shownChanged();
}

} // namespace tanviro
