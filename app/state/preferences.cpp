// The preferences with behaviour beyond their value: the gloss language (deck
// re-labelling and machine glosses), the level, the course per level and the
// theme (sent to the signed-in account).
#include "state/app_model.h"

#include "api/tanviro_api.h"
#include "glosses/machine_gloss_translator.h"
#include "models/gloss_lang.h"
#include "platform/files/settings_store.h"
#include "stores/review_cache.h"

#include <QPointer>

namespace tanviro {

namespace {

// Machine translation of glosses is sent at most this many cards at a time.
constexpr qsizetype backfillCap = 150;

// True when the card has no usable gloss under any alias of the language. A stored empty string
// counts as missing, and an empty alias list also gives true.
bool lacksGloss(const Card &card, const QStringList &aliases)
{
    for (const QString &code : aliases) {
        const auto it = card.glossI18n.constFind(code);
        if (it != card.glossI18n.cend() && !it->isEmpty())
            return false;
    }
    return true;
}

// May return an empty string, both for a missing code and for a stored empty gloss, so the caller
// tests isEmpty() before using it.
QString nonEmptyGloss(const Card &card, const QString &code)
{
    return card.glossI18n.value(code);
}

} // namespace

// Writes the setting even when the code is unchanged, but then returns before any signal,
// re-labelling or translation. On a real change the due cards are resolved to the new language and
// published with the glosses they already have; missing ones follow from the back-fill.
void AppModel::setGlossLang(const QString &code)
{
    const QString old = m_glossLang;
    m_glossLang = code;
    m_defaults.setText(QString::fromLatin1(glossLangKey), code);
    if (old == code)
        return;
    Q_EMIT glossLangChanged();

    QList<Card> relabelled;
    relabelled.reserve(m_dueQueue.count());
    for (const Card &card : m_dueQueue.cards())
        relabelled.append(card.resolved(code));
    publishDeck(relabelled);
    startBackfill();
}

// A QCoro task runs at once up to its first suspension and goes on after its handle is destroyed,
// so dropping the handle here does not cancel the back-fill.
void AppModel::startBackfill()
{
    [[maybe_unused]] auto backfill = backfillMachineGlosses();
}

// Collects the due cards without a gloss in the current language, translates their texts in up to
// two batches, then merges the answers by item key into the deck as it stands after the waits.
// Cards are published first and saved to the review cache afterwards.
QCoro::Task<void> AppModel::backfillMachineGlosses()
{
    // The model can be destroyed during any co_await below, so self is tested after each one
    // before a member is touched.
    const Alive self(this);
    const QString lang = m_glossLang;
    // Card meanings are Vietnamese already, so this language needs no translation.
    if (lang == QLatin1String("vi"))
        co_return;
    const QStringList aliases = GlossLang::aliases(lang);

    QList<Card> lacking;
    for (const Card &card : m_dueQueue.cards()) {
        if (lacksGloss(card, aliases))
            lacking.append(card);
    }
    if (lacking.isEmpty())
        co_return;
    // Takes the first cards in queue order: of 400 lacking cards, 150 are sent and this run leaves
    // the other 250 as they are.
    lacking = lacking.first(std::min(lacking.size(), backfillCap));

    // One batch has one true source language: cards with an English gloss go
    // as English, the others (their Vietnamese meaning) as Vietnamese.
    QHash<QString, std::pair<QString, QString>> sourceByKey; // item key -> (source language, text)
    QStringList english;
    QStringList vietnamese;
    for (const Card &card : std::as_const(lacking)) {
        const QString en = nonEmptyGloss(card, QStringLiteral("en"));
        if (!en.isEmpty()) {
            sourceByKey.insert(card.itemKey, {QStringLiteral("en"), en});
            english.append(en);
        } else {
            sourceByKey.insert(card.itemKey, {QStringLiteral("vi"), card.meaning});
            vietnamese.append(card.meaning);
        }
    }

    // Raised before the first wait, so a run started meanwhile makes this one stale. If this run
    // holds 1 and a later one sets 2, its answers are dropped at the check below. Runs that return
    // earlier for lack of work do not raise it and so do not cancel a run in progress.
    const quint64 generation = ++m_backfillGeneration;
    QHash<QString, QString> fromEnglish;
    QHash<QString, QString> fromVietnamese;
    if (!english.isEmpty()) {
        auto translating = m_translator->translate(english, lang, QStringLiteral("en"));
        fromEnglish = co_await translating;
        if (!self)
            co_return;
    }
    if (!vietnamese.isEmpty()) {
        auto translating = m_translator->translate(vietnamese, lang, QStringLiteral("vi"));
        fromVietnamese = co_await translating;
        if (!self)
            co_return;
    }
    if (fromEnglish.isEmpty() && fromVietnamese.isEmpty())
        co_return;
    // Only the latest back-fill publishes, and only while its language holds.
    if (generation != m_backfillGeneration || m_glossLang != lang)
        co_return;

    // Read again after the waits because the queue may have changed: cards that left it are not
    // brought back, and new ones are skipped for having no entry in sourceByKey.
    QList<Card> deck = m_dueQueue.cards();
    QSet<QString> keys = m_machineGlossKeys;
    QList<Card> changed;
    for (Card &card : deck) {
        const auto source = sourceByKey.constFind(card.itemKey);
        if (source == sourceByKey.cend())
            continue;
        // Both operands are lvalues of the same type, so the reference binds to one of the two
        // maps without a copy.
        const QHash<QString, QString> &answers =
            source->first == QLatin1String("en") ? fromEnglish : fromVietnamese;
        // Answers are looked up by source text, not by card, so two cards with the same text share
        // one translation. A text without an answer leaves its card unchanged.
        const auto translation = answers.constFind(source->second);
        if (translation == answers.cend())
            continue;
        QMap<QString, QString> glosses = card.glossI18n;
        glosses.insert(lang, *translation);
        // Marks the gloss as machine made for this card and language, as in "vocab:1|en".
        keys.insert(card.itemKey + QLatin1Char('|') + lang);
        card = card.resolved(lang, glosses);
        changed.append(card);
    }
    if (changed.isEmpty())
        co_return;
    publishDeck(deck);
    setMachineGlossKeys(std::move(keys));
    // Saves run one after another. The list lives in the coroutine frame, so the iteration stays
    // valid across the waits even if the model goes.
    for (const Card &card : std::as_const(changed)) {
        auto saving = m_reviewCache->save(card);
        co_await saving;
        if (!self)
            co_return;
    }
}

// The setting is written on every call, even for the same level, while the signal is sent only on
// a change.
void AppModel::selectLevel(const QString &level)
{
    const bool changed = m_selectedLevel != level;
    m_selectedLevel = level;
    m_defaults.setText(QString::fromLatin1(selectedLevelKey), level);
    if (changed)
        Q_EMIT selectedLevelChanged();
}

// Choices are keyed by the upper-case level, defaults built from the lower-case one: "n3" looks up
// "N3" and, without a choice, gives "jlpt-n3".
QString AppModel::courseId(const QString &level) const
{
    const auto it = m_courseChoice.constFind(level.toUpper());
    if (it != m_courseChoice.cend())
        return *it;
    return QStringLiteral("jlpt-") + level.toLower();
}

// Replaces the whole map and stores it as a JSON object, an empty one when no choice is left.
void AppModel::setCourseChoice(QMap<QString, QString> choice)
{
    // Compared before the next line moves the argument away.
    const bool changed = m_courseChoice != choice;
    m_courseChoice = std::move(choice);
    nlohmann::json stored = nlohmann::json::object();
    for (auto it = m_courseChoice.cbegin(); it != m_courseChoice.cend(); ++it)
        stored[it.key().toStdString()] = it.value().toStdString();
    m_defaults.setValue(QString::fromLatin1(courseChoiceKey), stored);
    if (changed)
        Q_EMIT courseChoiceChanged();
}

// Keeps only departures from the default: no course, or "jlpt-n3" for level "n3", removes the "N3"
// entry, while "my-course" is stored under it.
void AppModel::selectCourse(const std::optional<QString> &courseId, const QString &level)
{
    // Edits a copy, so that setCourseChoice can still compare the new map with the old one.
    QMap<QString, QString> choice = m_courseChoice;
    const QString key = level.toUpper();
    const QString byDefault = QStringLiteral("jlpt-") + level.toLower();
    if (courseId && *courseId != byDefault)
        choice.insert(key, *courseId);
    else
        choice.remove(key);
    setCourseChoice(std::move(choice));
}

// Text that names no preference is ignored and the current theme stays.
void AppModel::setThemePrefText(const QString &raw)
{
    if (auto pref = themePrefFromRawValue(raw))
        setThemePref(*pref);
}

// Stores the choice first and signals a change before anything is sent. With no signed-in user, or
// with an unchanged theme, no request goes out.
void AppModel::setThemePref(ThemePref pref)
{
    const ThemePref old = m_themePref;
    m_themePref = pref;
    m_defaults.setText(QString::fromLatin1(themePrefKey), themePrefRawValue(pref));
    if (old == pref)
        return;
    Q_EMIT themePrefChanged();
    if (!m_user)
        return;
    // The account keeps the theme too; a failure leaves the local choice.
    auto send = [](TanviroAPI *api, QString email, QString raw) -> QCoro::Task<void> {
        // The lambda captures nothing and takes its strings by value, so they live in the
        // coroutine frame after setThemePref has returned. It touches no member after the wait and
        // so needs no Alive check.
        try {
            auto call = api->updateUserTheme(email, raw);
            co_await call;
        } catch (...) {
        }
    };
    [[maybe_unused]] auto sending = send(m_api, m_user->email, themePrefRawValue(pref));
}

std::optional<QUrl> AppModel::imageURL(const std::optional<QString> &path) const
{
    return m_api->imageURL(path);
}

} // namespace tanviro
