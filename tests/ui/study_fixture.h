#pragma once

#include "course/card_deck.h"
#include "platform/account/social_auth.h"
#include "study/card_speaker.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

namespace tanviro {
class AppModel;
class ManualClock;
} // namespace tanviro

// What the study screens' QML tests script and read, as the context property
// `study`: the test clock, a recording speech engine (installed as the study
// sessions' speaker), and the vault, review cache and sync queue of the model.
class StudyFixture : public QObject, public tanviro::CardSpeaker
{
    Q_OBJECT
    Q_PROPERTY(QStringList sequences READ sequences NOTIFY spoken)
    Q_PROPERTY(QStringList singles READ singles NOTIFY spoken)
    Q_PROPERTY(int stops READ stops NOTIFY spoken)
    // The addresses the screens had the desktop open, oldest first.
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)

public:
    StudyFixture(tanviro::AppModel &model, tanviro::ManualClock &clock);

    // CardSpeaker: records; a notified sequence with nothing to say ends at
    // once, as the real engine's does; others end on finishSpeech().
    void speak(const QString &text, float rate) override;
    void speakSequence(const QStringList &texts, float rate, bool notify) override;
    void stop() override;
    void installOnSequenceEnd(std::function<void()> callback) override;

    QStringList sequences() const { return m_sequences; }
    QStringList singles() const { return m_singles; }
    int stops() const { return m_stops; }
    QStringList opened() const { return m_opened; }
    // The screens' way to open an address (installed in their environment):
    // it records the address and opens nothing.
    tanviro::BrowserOpener opener();

    Q_INVOKABLE void advance(int ms);
    // A key held down on the window's focused item: its press, `repeats`
    // presses marked as auto-repeated, then its release.
    Q_INVOKABLE static void holdKey(QObject *window, int key, const QString &text, int repeats);
    Q_INVOKABLE void finishSpeech();
    Q_INVOKABLE void clearSpeech();
    // The vault's review count of the card, -1 when the vault lacks it.
    Q_INVOKABLE int vaultReps(const QString &itemKey) const;
    // The review cache's review count of the card, -1 when it lacks it.
    Q_INVOKABLE int cachedReps(const QString &itemKey) const;
    // The vault's state of the card as a push's reply brings a grade back
    // (the service's JSON, stamped at its last review); "null" without one.
    Q_INVOKABLE QString vaultStateJson(const QString &itemKey) const;
    // Runs the event loop until the model's local work under way has ended
    // (a reply's states on their way into the vault, the cache and the deck).
    Q_INVOKABLE void finishPendingWork();
    // The unsent review logs as "itemKey:rating", oldest first.
    Q_INVOKABLE QStringList queuedLogs() const;
    // The ids of the saved items ("vocab:<key>"), front first.
    Q_INVOKABLE QStringList savedIds() const;
    // Empties the saved-items notebook.
    Q_INVOKABLE void clearSaved();
    // The ids in the notebook's tombstone file, sorted.
    Q_INVOKABLE QStringList savedTombstones() const;
    // Puts the cards of deck(count) in the vault as reviewed three times and
    // forgotten once, at the test clock's now, so they stand as weak items;
    // without their readings when `withReading` is false.
    Q_INVOKABLE void forget(int count, bool withReading = true);
    // The same for `count` kanji ("kanji:k<n>", the characters from U+4E01 on).
    Q_INVOKABLE void forgetKanji(int count);
    // Empties the vault.
    Q_INVOKABLE void clearVault();
    // A learner's history in the vault: each card of the model's deck
    // reviewed every few days over the last `days` days, from a day of its
    // own on, now and then forgotten; returns the number of reviews.
    Q_INVOKABLE int reviewDeckHistory(int days);
    // Sets the streak store's daily goal, as another screen would.
    Q_INVOKABLE void setDailyGoal(int goal);
    // The daily goal a streak store made afresh on the model's defaults reads.
    Q_INVOKABLE int storedDailyGoal() const;
    // Saves an item of kind "vocab", "kanji" or "grammar" at the front.
    Q_INVOKABLE void save(const QString &kind, const QString &key, const QString &title,
                          const QString &subtitle, const QString &meaning, const QString &level);
    // The vocabulary list of `count` N5 words from id `first` on ("語<id>",
    // read "ご<id>", meaning "nghĩa <id>"), as the service sends it.
    Q_INVOKABLE static QString vocabJson(int count, int first = 1);
    // The workspace of lesson `lessonNo` with `words` words ("語<n>"), as the
    // service sends it.
    Q_INVOKABLE static QString lessonJson(int lessonNo, int words);
    // A deck of `count` words ("語<n>", read "ご<n>", example "例<n>。").
    Q_INVOKABLE static tanviro::CardDeck deck(int count);
    // A word of deck(n) for each meaning, in order, meaning it.
    Q_INVOKABLE static tanviro::CardDeck meaningDeck(const QStringList &meanings);
    // The same words as lesson 2's first card comes: with a picture, a
    // Sino-Vietnamese reading and a translated example.
    Q_INVOKABLE static tanviro::CardDeck pictureDeck(int count);

Q_SIGNALS:
    void spoken();
    void openedChanged();

private:
    void forgetCards(const QList<tanviro::Card> &cards);

    tanviro::AppModel &m_model;
    tanviro::ManualClock &m_clock;
    QStringList m_sequences;
    QStringList m_singles;
    int m_stops = 0;
    QStringList m_opened;
    std::function<void()> m_onEnd;
};
