/*
 * Plans passive cards as local notifications and handles the learner's answers to them. reschedule
 * clears the old plan, waits for the permission check, then pairs fire times with due cards and
 * adds one request per time. What content puts into userInfo is all that didReceive has to go on
 * when an answer comes back, so the two must agree on the keys. m_planGeneration links reschedule
 * and cancel: each raises it, and a plan that finds it changed after its wait gives up.
 */
#include "passive/passive_notifier.h"

#include "bridge/bridge_calls.h"
#include "passive/passive_log.h"
#include "passive/passive_notices.h"
#include "passive/passive_schedule.h"
#include "passive/passive_snapshot.h"
#include "platform/time/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>

namespace tanviro {

namespace {

// Marks the requests that belong to a plan; reschedule finds the old ones by it, so identifiers
// made there must keep it.
const QString kPassivePrefix = QStringLiteral("passive-");
const QString kMiddleDot = QStringLiteral(" \u00B7 ");

// None for an absent key and for a value that is no string, so a foreign or damaged userInfo does
// not throw here.
std::optional<QString> textOf(const nlohmann::json &info, const char *key)
{
    const auto it = info.find(key);
    if (it == info.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// The kind is the first non-empty piece of the key before a colon; an empty key or an unknown kind
// counts as vocab.
CardKind kindOfKey(const QString &itemKey)
{
    const QStringList pieces = itemKey.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return CardKind::vocab;
    return cardKindFromRawValue(pieces.first()).value_or(CardKind::vocab);
}

// Copies the card's snapshot image to the temporary folder; the copy's path,
// or empty when there is no image or the copy fails.
QString attachmentCopy(const Card &card, const PassiveSnapshot &snapshot)
{
    const auto source = snapshot.imageFilePath(card);
    if (!source || !QFileInfo(*source).isFile())
        return {};
    QString extension = QFileInfo(*source).suffix();
    if (extension.isEmpty())
        extension = QStringLiteral("jpg");
    // A new UUID for each copy gives every request its own file, even when one card appears
    // several times in a plan.
    const QString copy = QDir::temp().filePath(QStringLiteral("passive-att-") +
                                               QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                                               QLatin1Char('.') + extension);
    if (!QFile::copy(*source, copy)) {
        // Clears away whatever a failed copy may have left behind.
        QFile::remove(copy);
        return {};
    }
    return copy;
}

} // namespace

PassiveNotifier::PassiveNotifier(NotificationCenter &center, const PassiveSnapshot &snapshot, Clock &clock,
                                 QTimeZone zone, BridgeCalls &bridge, QObject *parent)
    : QObject(parent), m_center(center), m_snapshot(snapshot), m_clock(clock), m_zone(std::move(zone)),
      m_bridge(bridge)
{
    // The button texts are translated here once, so they keep the language that was active at
    // construction.
    m_center.setCategoryActions(QString::fromLatin1(categoryId),
                                {{QString::fromLatin1(actionAgain), ratingLabel(Rating::again)},
                                 {QString::fromLatin1(actionGood), ratingLabel(Rating::good)}});
    connect(&m_center, &NotificationCenter::responded, this, &PassiveNotifier::didReceive);
}

QCoro::Task<bool> PassiveNotifier::requestAuthorization()
{
    // The notifier may be destroyed during the wait. After it, members are reached only through
    // this pointer, while the answer is still returned to the caller.
    QPointer<PassiveNotifier> self(this);
    auto request = m_center.requestAuthorization();
    const bool granted = co_await request;
    if (PassiveNotifier *notifier = self.data())
        notifier->m_authorized = granted;
    co_return granted;
}

QCoro::Task<bool> PassiveNotifier::refreshAuthorization()
{
    QPointer<PassiveNotifier> self(this);
    auto status = m_center.authorizationStatus();
    const NotificationAuthorization answer = co_await status;
    // Every status other than authorized counts as not granted.
    const bool granted = answer == NotificationAuthorization::authorized;
    if (PassiveNotifier *notifier = self.data())
        notifier->m_authorized = granted;
    qCDebug(lcPassive, "notifier: authStatus=%ld", static_cast<long>(answer));
    co_return granted;
}

// Deck and config are taken by value so that they live in the coroutine across the wait;
// references could dangle by then.
QCoro::Task<void> PassiveNotifier::reschedule(DueQueue deck, PassiveConfig config)
{
    QPointer<PassiveNotifier> self(this);
    // A later reschedule or cancel while this one waits for the permission
    // check wins: this plan is then not added.
    const quint64 generation = ++m_planGeneration;
    // The old plan is removed before the enabled check and before the wait, so switching passive
    // mode off also clears what was pending.
    QStringList passive;
    for (const NotificationRequest &request : m_center.pendingRequests()) {
        if (request.identifier.startsWith(kPassivePrefix))
            passive.append(request.identifier);
    }
    if (!passive.isEmpty())
        m_center.removePending(passive);
    if (!config.enabled)
        co_return;
    auto refresh = refreshAuthorization();
    const bool granted = co_await refresh;
    const PassiveNotifier *notifier = self.data();
    // The null test has to come before the generation is read, as the notifier may be gone.
    if (!granted || !notifier || notifier->m_planGeneration != generation)
        co_return;

    const QList<QDateTime> times = PassiveSchedule::times(config, m_clock.now(), planSize, m_zone);
    const QList<Card> cards = deck.ordered(m_clock.now());
    qCDebug(lcPassive, "notifier: %ld cards, %ld times", static_cast<long>(cards.size()),
            static_cast<long>(times.size()));
    // An empty card list must stop here, because the loop takes the remainder by its size.
    if (times.isEmpty() || cards.isEmpty())
        co_return;
    for (qsizetype n = 0; n < times.size(); ++n) {
        // Cards repeat in turn when there are more times than cards: 3 cards and 7 times give
        // cards 0, 1, 2, 0, 1, 2, 0 under passive-0 to passive-6.
        NotificationRequest request = content(cards.at(n % cards.size()), config, m_snapshot);
        request.identifier = kPassivePrefix + QString::number(n);
        request.fireAt = times.at(n);
        // Added after content has run, since content assigns userInfo as a whole.
        request.userInfo["fireIndex"] = n;
        // A refused request will not use its image copy, so the file is deleted here.
        if (!m_center.add(request) && !request.attachmentPath.isEmpty())
            QFile::remove(request.attachmentPath);
    }
}

void PassiveNotifier::cancel()
{
    // Stops a reschedule that is still waiting for permission, which would otherwise add its plan
    // after this call.
    ++m_planGeneration;
    m_center.removeAllPending();
}

NotificationRequest PassiveNotifier::content(const Card &card, const PassiveConfig &config,
                                             const PassiveSnapshot &snapshot)
{
    NotificationRequest request;
    request.title = card.expression;
    // Empty parts are skipped, so no separator stands alone: a reading and a meaning without the
    // rest give "reading · meaning".
    QStringList parts;
    if (!card.reading.isEmpty())
        parts.append(card.reading);
    if (config.includeHanViet && card.hanViet && !card.hanViet->isEmpty())
        parts.append(*card.hanViet);
    if (!card.meaning.isEmpty())
        parts.append(card.meaning);
    if (config.includeExample && card.exampleJa && !card.exampleJa->isEmpty())
        parts.append(*card.exampleJa);
    request.body = parts.join(kMiddleDot);
    request.categoryIdentifier = QString::fromLatin1(categoryId);
    request.threadIdentifier = QStringLiteral("passive");
    request.sound = config.soundEnabled;
    // This writes a file to the temporary folder, so whoever calls content and does not hand the
    // request on has to remove it.
    if (config.includeImage)
        request.attachmentPath = attachmentCopy(card, snapshot);
    request.userInfo = nlohmann::json{{"itemKey", card.itemKey.toStdString()},
                                      {"expression", card.expression.toStdString()},
                                      {"level", card.level.toStdString()}};
    return request;
}

void PassiveNotifier::didReceive(const NotificationResponse &response)
{
    // Without a key the answer cannot be tied to a card and is ignored.
    const auto itemKey = textOf(response.userInfo, "itemKey");
    if (!itemKey)
        return;
    const QString &action = response.actionIdentifier;
    if (action == QLatin1String(actionGood) || action == QLatin1String(actionAgain)) {
        const Rating rating = action == QLatin1String(actionGood) ? Rating::good : Rating::again;
        QStringList sameCard;
        // A plan can hold the same card several times. In the example of 3 cards and 7 times,
        // grading passive-0 also takes out passive-3 and passive-6, so the card just graded does
        // not come up again from this plan.
        for (const NotificationRequest &request : m_center.pendingRequests()) {
            if (textOf(request.userInfo, "itemKey") == itemKey)
                sameCard.append(request.identifier);
        }
        if (!sameCard.isEmpty()) {
            m_center.removePending(sameCard);
            m_center.removeDelivered(sameCard);
        }
        const QDateTime now = m_clock.now();
        // Rebuilt from the notification alone: the memory is a fresh one, not the card's real
        // history, and a missing expression or level falls back to the key or to N5. The same now
        // serves as due date and review time.
        Card card;
        card.itemKey = *itemKey;
        card.kind = kindOfKey(*itemKey);
        card.expression = textOf(response.userInfo, "expression").value_or(*itemKey);
        card.level = textOf(response.userInfo, "level").value_or(QStringLiteral("N5"));
        card.memory = MemoryState::fresh(now);
        m_bridge.vaultReview(card, rating, now); // the outcome is not used
        // The callback is optional, and an empty std::function would throw if called.
        if (onRate)
            onRate(*itemKey, rating);
        return;
    }
    // A plain click on the notification records no grade and only announces the card; other
    // actions do nothing.
    if (action == QLatin1String(NotificationCenter::defaultAction))
        emit PassiveNotices::instance().cardTapped(*itemKey);
}

} // namespace tanviro
