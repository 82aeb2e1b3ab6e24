#pragma once

#include "course/card_deck.h"
#include "models/card.h"
#include "rapid/rapid_card_list.h"
#include "rapid/rapid_deck_cards.h"
#include "rapid/rapid_rules.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tanviro {

class AppModel;
class CardImageCache;
class CardSpeaker;
class Clock;

// One rapid review run: a deck shown card by card on a timer. While playing,
// each card's reading is spoken as it appears, its meaning is revealed at
// 55 % of the interval and the run moves on when the interval is up (held up
// to 8 s more while speech sounds), looping or finishing at the end. Marks
// record the shown card through the model (easy for known, again for needs
// review). The deck is the preset cards when the opener handed some in, else
// the saved-items notebook, a picked lesson or the level deck, narrowed by
// the kind filter.
//
// The card clock adds the differences of the clock's readings in whole
// milliseconds at each 50 ms tick, so late ticks do not stretch a card.
// Made with its page and gone with it: going stops speech. Tasks that find
// the session gone touch nothing. GUI thread only.
class RapidReviewSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Write once, before loadCards(): a deck handed in by the opener.
    Q_PROPERTY(tanviro::CardDeck presetCards READ presetCards WRITE setPresetCards NOTIFY presetChanged)
    Q_PROPERTY(QString presetTitle READ presetTitle WRITE setPresetTitle NOTIFY presetChanged)
    Q_PROPERTY(int count READ count NOTIFY cardsChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool revealed READ revealed NOTIFY revealedChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)
    Q_PROPERTY(bool autoFlip READ autoFlip WRITE setAutoFlip NOTIFY autoFlipChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(bool loop READ loop WRITE setLoop NOTIFY loopChanged)
    // Seconds per card.
    Q_PROPERTY(double interval READ interval NOTIFY intervalChanged)
    // Seconds the shown card has been counted.
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged)
    // The filled part of the time bar, 0 to 1.
    Q_PROPERTY(double timeFraction READ timeFraction NOTIFY elapsedChanged)
    Q_PROPERTY(double dragX READ dragX NOTIFY dragChanged)
    Q_PROPERTY(double dragY READ dragY NOTIFY dragChanged)
    Q_PROPERTY(int marked READ marked NOTIFY markedChanged)
    // The badge over the stage ("" for none) and whether it is drawn in the
    // known colour (else the needs-review colour). The colour stays the last
    // shown badge's while there is none, so a badge fades out in its own.
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY badgeChanged)
    Q_PROPERTY(bool badgeKnown READ badgeKnown NOTIFY badgeChanged)
    // "all", "vocab" or "kanji".
    Q_PROPERTY(QString kindFilter READ kindFilterRaw NOTIFY kindFilterChanged)
    Q_PROPERTY(bool lessonPicker READ lessonPicker WRITE setLessonPicker NOTIFY lessonPickerChanged)
    Q_PROPERTY(QString lessonDeckTitle READ lessonDeckTitle NOTIFY deckSourceChanged)
    Q_PROPERTY(bool hasPickedDeck READ hasPickedDeck NOTIFY deckSourceChanged)
    Q_PROPERTY(bool usingSavedDeck READ usingSavedDeck NOTIFY deckSourceChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(QString deckTitle READ deckTitleText NOTIFY deckTitleChanged)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY currentChanged)
    // The shown card as the stage draws it (empty without one): itemKey,
    // kind, expression, reading, meaning, hanViet, imagePath as the study
    // card value has them, and header ("VOCAB · #<n>" or "KANJI · #<n>"),
    // readingLine (one space when the reading is the expression), hanVietLine
    // ("Sino-Vietnamese: <reading>", "" without one) and imageUrl ("" without
    // an image).
    Q_PROPERTY(QVariantMap current READ current NOTIFY currentChanged)
    // Replaced with the shown card or the filter: the stage is made anew.
    Q_PROPERTY(QString cardIdentity READ cardIdentity NOTIFY currentChanged)
    // How many blank cards peek out behind the shown one (0 to 2).
    Q_PROPERTY(int layersBehind READ layersBehind NOTIFY currentChanged)
    // "All", "Vocabulary" or "Kanji".
    Q_PROPERTY(QString kindFilterTitle READ kindFilterTitle NOTIFY kindFilterChanged)
    // The pace chips' paces, seconds per card.
    Q_PROPERTY(QList<double> paces READ paces CONSTANT)
    // The deck column's four deck cards and its card list narrowed by the search.
    Q_PROPERTY(tanviro::RapidDeckCards *deckCards READ deckCards CONSTANT)
    Q_PROPERTY(tanviro::RapidCardList *cardList READ cardList CONSTANT)

public:
    // Where the interval is kept in the model's settings.
    static constexpr const char *intervalKey = "tanviro_rapid_interval";

    // On the model, speaker, clock and card image cache of the installed
    // screen environment.
    explicit RapidReviewSession(QObject *parent = nullptr);
    // `app`, `speaker`, `clock` and `images` must outlive the session. The
    // images of the coming cards are fetched ahead through `images`, and the
    // stage loads them from it, so no address is fetched twice; without a
    // cache nothing is fetched ahead.
    RapidReviewSession(AppModel &app, CardSpeaker &speaker, Clock &clock, CardImageCache *images = nullptr,
                       QObject *parent = nullptr);
    ~RapidReviewSession() override;

    CardDeck presetCards() const { return m_preset.value_or(CardDeck()); }
    void setPresetCards(const CardDeck &cards);
    const QString &presetTitle() const { return m_presetTitle; }
    void setPresetTitle(const QString &title);

    const QList<Card> &cards() const { return m_cards; }
    int count() const { return static_cast<int>(m_cards.size()); }
    int index() const { return m_index; }
    bool loading() const { return m_loading; }
    bool playing() const { return m_playing; }
    bool revealed() const { return m_revealed; }
    bool finished() const { return m_finished; }
    bool autoFlip() const { return m_autoFlip; }
    void setAutoFlip(bool value);
    bool muted() const { return m_muted; }
    bool loop() const { return m_loop; }
    void setLoop(bool value);
    double interval() const { return m_interval; }
    double elapsed() const { return static_cast<double>(m_elapsedMs) / 1000.0; }
    qint64 elapsedMs() const { return m_elapsedMs; }
    double timeFraction() const { return rapid::timeFraction(m_elapsedMs, m_interval); }
    double dragX() const { return m_drag.x; }
    double dragY() const { return m_drag.y; }
    int marked() const { return m_marked; }
    std::optional<rapid::Mark> markFlash() const { return m_markFlash; }
    rapid::Badge badge() const { return rapid::badgeFor(m_drag.y, m_markFlash); }
    QString badgeText() const { return rapid::badgeText(badge()); }
    bool badgeKnown() const { return m_badgeKnown; }
    rapid::KindFilter kindFilter() const { return m_kindFilter; }
    QString kindFilterRaw() const { return rapid::kindFilterRawValue(m_kindFilter); }
    QString kindFilterTitle() const { return rapid::kindFilterTitle(m_kindFilter); }
    static QList<double> paces() { return {rapid::speeds.begin(), rapid::speeds.end()}; }
    // A pace chip's text ("8s", "3.5s").
    Q_INVOKABLE QString speedLabel(double pace) const { return rapid::speedLabel(pace); }
    RapidDeckCards *deckCards() { return &m_deckCards; }
    RapidCardList *cardList() { return &m_cardList; }
    bool lessonPicker() const { return m_lessonPicker; }
    void setLessonPicker(bool value);
    const QString &lessonDeckTitle() const { return m_lessonDeckTitle; }
    bool hasPickedDeck() const { return m_pickedDeck.has_value(); }
    bool usingSavedDeck() const { return m_usingSavedDeck; }
    const QString &searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);
    // The preset title, else the lesson (or saved) deck's, else "JLPT <level> · <filter>".
    QString deckTitle() const;
    const QString &deckTitleText() const { return m_deckTitle; }
    bool hasCurrent() const { return m_index >= 0 && m_index < count(); }
    // The shown card, none when the index lies outside the deck.
    std::optional<Card> currentCard() const;
    const QVariantMap &current() const { return m_current; }
    const QString &cardIdentity() const { return m_identity; }
    int layersBehind() const;

    // Loads the deck (the level deck when there is none yet) and starts the
    // run from the first card, playing; the page runs it once it is built.
    Q_INVOKABLE void loadCards();
    // Rebuilds the deck from its source and the filter; nothing else changes.
    void applyFilter();
    // The deck rebuilt and a fresh run from its first card.
    Q_INVOKABLE void restart();
    // One step of the card clock at the clock's present time (the ticker's).
    Q_INVOKABLE void tick();
    Q_INVOKABLE void advance();
    Q_INVOKABLE void back();
    // The card's clock back to 0, its meaning hidden, the images of the
    // coming cards fetched and, when `speak` and not muted, the card spoken.
    void onCardChange(bool speak);
    void mark(rapid::Mark mark);
    Q_INVOKABLE void markKnown() { mark(rapid::Mark::known); }
    Q_INVOKABLE void markNeedsReview() { mark(rapid::Mark::needsReview); }
    // The card follows a drag by (dx, dy) along one axis; at its end the
    // card returns and the drag marks, advances or goes back.
    Q_INVOKABLE void dragMoved(double dx, double dy);
    Q_INVOKABLE void dragEnded(double dx, double dy);
    // A click on the card: the meaning, or the next card once it shows.
    Q_INVOKABLE void clickCard();
    // A long press: pauses (speech stops) or resumes where the clock stood.
    Q_INVOKABLE void pressCard();
    // Play/pause: resuming starts the card again, spoken; on a finished run
    // it starts the deck again as "Swipe again" does.
    Q_INVOKABLE void togglePlaying();
    Q_INVOKABLE void toggleMute();
    // A pace chip: the new interval, kept in the settings, and the card's
    // time cut to it. A pace that is not a finite number above 0 does nothing.
    Q_INVOKABLE void choosePace(double seconds);
    // "Swipe again": the same deck from its first card, playing.
    Q_INVOKABLE void swipeAgain();
    // A kind chip ("all", "vocab", "kanji"; others do nothing): narrows the
    // running deck and restarts.
    Q_INVOKABLE void chooseFilter(const QString &raw);
    // The core vocabulary ("vocab") or kanji ("kanji") deck of the level.
    Q_INVOKABLE void chooseLevelDeck(const QString &raw);
    // The saved-items notebook, every kind; nothing while it is empty.
    Q_INVOKABLE void chooseSavedDeck();
    // A click on the deck card of `row` (core vocabulary, kanji, course
    // lesson, saved): the lesson card opens the lesson picker.
    Q_INVOKABLE void chooseDeck(int row);
    // A lesson handed over by the lesson picker.
    Q_INVOKABLE void lessonPicked(int lessonNo, const tanviro::CardDeck &deck);
    // A row of the card list: the run goes to that card (leaving the finish
    // view) and speaks it. Positions outside the deck do nothing.
    Q_INVOKABLE void jumpTo(int position);

Q_SIGNALS:
    void presetChanged();
    void cardsChanged();
    void indexChanged();
    void loadingChanged();
    void playingChanged();
    void revealedChanged();
    void finishedChanged();
    void autoFlipChanged();
    void mutedChanged();
    void loopChanged();
    void intervalChanged();
    void elapsedChanged();
    void dragChanged();
    void markedChanged();
    void badgeChanged();
    void kindFilterChanged();
    void lessonPickerChanged();
    void deckSourceChanged();
    void searchQueryChanged();
    void deckTitleChanged();
    void currentChanged();

private:
    QCoro::Task<void> loadCardsTask();
    QCoro::Task<void> reloadForLevel(quint64 load);
    QCoro::Task<void> clearFlashLater(rapid::Mark mark);
    void levelChanged();
    void prefetchUpcomingImages();
    void setCards(QList<Card> cards);
    void setIndex(int index);
    void setLoading(bool value);
    void setPlaying(bool value);
    void setRevealed(bool value);
    void setFinished(bool value);
    void setMuted(bool value);
    void setElapsedMs(qint64 ms);
    void setDrag(rapid::DragOffset drag);
    void setMarkFlash(std::optional<rapid::Mark> mark);
    void setKindFilter(rapid::KindFilter filter);
    void setDeckSource(bool savedDeck, std::optional<QList<Card>> picked, const QString &lessonTitle);
    void refreshCurrent();
    void refreshDeckTitle();
    rapid::DeckChoice deckChoice() const;
    // Emits the badge's change when a change of drag or flash changed it.
    void emitBadgeFrom(rapid::Badge before);

    AppModel &m_app;
    CardSpeaker &m_speaker;
    Clock &m_clock;
    CardImageCache *m_images = nullptr;
    QTimer m_ticker;
    RapidDeckCards m_deckCards;
    RapidCardList m_cardList;

    std::optional<CardDeck> m_preset;
    QString m_presetTitle;
    QList<Card> m_cards;
    int m_index = 0;
    bool m_loading = true;
    bool m_playing = false;
    bool m_revealed = false;
    bool m_finished = false;
    bool m_autoFlip = true;
    bool m_muted = false;
    bool m_loop = true;
    double m_interval = rapid::defaultInterval;
    qint64 m_elapsedMs = 0;
    std::optional<QDateTime> m_lastTick;
    rapid::DragOffset m_drag;
    int m_marked = 0;
    std::optional<rapid::Mark> m_markFlash;
    bool m_badgeKnown = false; // of the badge shown last
    rapid::KindFilter m_kindFilter = rapid::KindFilter::vocab;
    bool m_lessonPicker = false;
    QString m_lessonDeckTitle;
    std::optional<QList<Card>> m_pickedDeck;
    QString m_searchQuery;
    bool m_usingSavedDeck = false;
    QVariantMap m_current;
    QString m_identity;
    QString m_deckTitle;
    quint64 m_levelLoads = 0; // the newest level change's reload
};

} // namespace tanviro
