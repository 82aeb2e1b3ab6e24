#pragma once

#include "writing/kanji_stroke_data.h"
#include "writing/stroke_judge.h"
#include "writing/writer_tiles.h"
#include "writing/writing_rules.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace tanviro {

class AppModel;
class Clock;
class KanjiStrokeStore;

// The writing screen's state: the kanji of the selected level (or of one
// lesson), the search over them, the kanji being written with its stroke
// data, the strokes judged so far, the sample run, and the word whose
// characters are written one after another.
//
// Every list load, kanji start and sample run takes a generation of its own
// kind: a load or start overtaken by a newer one writes nothing when it
// resumes, and a sample ends when the kanji restarts or another starts.
// Work that resumes after the model is gone touches nothing. GUI thread only.
class WriterModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString level READ level NOTIFY levelChanged)
    Q_PROPERTY(tanviro::WriterTiles *tiles READ tiles CONSTANT)
    Q_PROPERTY(int listCount READ listCount NOTIFY listChanged)
    Q_PROPERTY(QString listError READ listError NOTIFY listErrorChanged)
    Q_PROPERTY(int lessonNo READ lessonNo NOTIFY lessonNoChanged)
    Q_PROPERTY(QString kanjiSearch READ kanjiSearch WRITE setKanjiSearch NOTIFY kanjiSearchChanged)
    // The kanji being written (or last chosen).
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY currentChanged)
    Q_PROPERTY(QString currentCh READ currentCh NOTIFY currentChanged)
    Q_PROPERTY(QString headerReadings READ headerReadings NOTIFY currentChanged)
    Q_PROPERTY(int headerStrokes READ headerStrokes NOTIFY currentChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY currentChanged)
    Q_PROPERTY(int strokeIndex READ strokeIndex NOTIFY progressChanged)
    Q_PROPERTY(int errors READ errors NOTIFY progressChanged)
    Q_PROPERTY(QString strokeBadge READ strokeBadge NOTIFY progressChanged)
    Q_PROPERTY(int stars READ stars NOTIFY progressChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY progressChanged)
    Q_PROPERTY(bool showHint READ showHint WRITE setShowHint NOTIFY progressChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY progressChanged)
    Q_PROPERTY(double animProgress READ animProgress NOTIFY progressChanged)
    Q_PROPERTY(bool flashWrong READ flashWrong NOTIFY progressChanged)
    // A stroke is being drawn (the pen is down on the canvas).
    Q_PROPERTY(bool drawing READ drawing NOTIFY drawingChanged)
    Q_PROPERTY(QStringList wordChain READ wordChain NOTIFY wordChanged)
    Q_PROPERTY(int wordChainIndex READ wordChainIndex NOTIFY wordChanged)
    Q_PROPERTY(QString wordLabel READ wordLabel NOTIFY wordChanged)
    // "· <label> <n>/<count>" while a word is written, else empty.
    Q_PROPERTY(QString wordProgress READ wordProgress NOTIFY wordChanged)
    // The word's next character, empty on its last one or without a word.
    Q_PROPERTY(QString nextChar READ nextChar NOTIFY wordChanged)
    // The current kanji's record: meanings, on, kun (joined texts) and
    // radicals (a list); empty without a record.
    Q_PROPERTY(QVariantMap info READ info NOTIFY recordsChanged)
    // Records sharing radicals ({ch, reading}) and words ({expression,
    // reading, meaning}) of the current kanji.
    Q_PROPERTY(QVariantList relatedKanji READ relatedKanjiItems NOTIFY recordsChanged)
    Q_PROPERTY(QVariantList relatedWords READ relatedWordItems NOTIFY recordsChanged)

public:
    enum Phase { Picking, Loading, Practicing, Done };
    Q_ENUM(Phase)

    static constexpr std::chrono::milliseconds flashDuration{300};
    static constexpr std::chrono::milliseconds sampleStep{450};
    static constexpr std::chrono::milliseconds sampleHold{500};

    // On the installed screen environment.
    explicit WriterModel(QObject *parent = nullptr);
    // `app`, `strokes` and `clock` must outlive the model.
    WriterModel(AppModel &app, KanjiStrokeStore &strokes, Clock &clock, QObject *parent = nullptr);
    ~WriterModel() override;

    Phase phase() const { return m_phase; }
    const QString &level() const { return m_level; }
    WriterTiles *tiles() const { return m_tiles.get(); }
    const QList<writing::WriterKanji> &kanjiList() const { return m_list; }
    int listCount() const { return int(m_list.size()); }
    const QString &listError() const { return m_listError; }
    int lessonNo() const { return m_lessonNo; }
    const QString &kanjiSearch() const { return m_search; }
    void setKanjiSearch(const QString &text);

    const std::optional<writing::WriterKanji> &current() const { return m_current; }
    bool hasCurrent() const { return m_current.has_value(); }
    QString currentCh() const { return m_current ? m_current->ch : QString(); }
    QString headerReadings() const;
    int headerStrokes() const;
    const std::optional<KanjiStrokeData> &strokeData() const { return m_data; }
    bool hasData() const { return m_data.has_value(); }
    const writing::KanjiRecords &records() const { return m_records; }

    int strokeIndex() const { return m_strokeIndex; }
    int errors() const { return m_errors; }
    QString strokeBadge() const;
    int stars() const { return writing::starCount(m_errors); }
    QString resultText() const { return writing::resultText(m_errors); }
    bool showHint() const { return m_showHint; }
    void setShowHint(bool show);
    bool animating() const { return m_animating; }
    double animProgress() const { return m_animProgress; }
    bool flashWrong() const { return m_flashWrong; }
    bool drawing() const { return m_penDown; }
    const QList<QPointF> &userPoints() const { return m_userPoints; }

    const QStringList &wordChain() const { return m_wordChain; }
    int wordChainIndex() const { return m_wordChainIndex; }
    const QString &wordLabel() const { return m_wordLabel; }
    QString wordProgress() const;
    QString nextChar() const;

    QVariantMap info() const;
    QVariantList relatedKanjiItems() const;
    QVariantList relatedWordItems() const;

    // The screen is shown: the selected level is read and its list loads.
    Q_INVOKABLE void appear();
    // A lesson picked in the sheet, or the level again: the list reloads.
    Q_INVOKABLE void pickLesson(int lessonNo);
    Q_INVOKABLE void clearLesson();
    // A grid tile, a related kanji or a word row: the word being written
    // ends (a word row starts its own) and the kanji starts.
    Q_INVOKABLE void pickTile(int row);
    Q_INVOKABLE void pickRelated(int row);
    Q_INVOKABLE void pickWord(int row);
    // On to the word's next character, the one shown at the tap.
    Q_INVOKABLE void nextInWord();
    // "Rewrite": the current kanji from its first stroke.
    Q_INVOKABLE void reset();
    // "View sample": plays the strokes in order; nothing without data or
    // while a sample runs.
    Q_INVOKABLE void animateStrokes();
    Q_INVOKABLE void toggleHint() { setShowHint(!m_showHint); }
    // The width of a grid column in a grid of the given width.
    Q_INVOKABLE double columnWidth(double width) const { return writing::tileColumnWidth(width); }

    // The pen on the canvas, in the drawing square's units: down adds the
    // first point, each move one more, up judges the stroke with the
    // square's side / 1024, a cancel drops it unjudged.
    Q_INVOKABLE void penDown(QPointF point);
    Q_INVOKABLE void penMove(QPointF point);
    Q_INVOKABLE void penUp(double scale);
    Q_INVOKABLE void penCancel();

    // Loads the level's (or the lesson's) kanji; ends when this load has
    // ended. Never throws.
    QCoro::Task<void> loadList();
    // Makes the kanji current and fetches its strokes. Never throws.
    QCoro::Task<void> start(writing::WriterKanji kanji);
    // Judges the drawn points against the next stroke's median and empties them.
    void finishUserStroke(double scale);

Q_SIGNALS:
    void phaseChanged();
    void levelChanged();
    void listChanged();
    void listErrorChanged();
    void lessonNoChanged();
    void kanjiSearchChanged();
    void currentChanged();
    void progressChanged();
    void drawingChanged();
    void wordChanged();
    void recordsChanged();
    // The drawn points changed (every pen move).
    void pointsChanged();
    // A practice starts: a kanji chosen (a tile, a related kanji, a word's
    // first character) or a word's next character, the kanji already
    // written among them.
    void practiceStarted();

private:
    void startList();
    void startKanji(writing::WriterKanji kanji);
    void refreshTiles();
    void setPhase(Phase phase);
    void setListError(const QString &text);
    void setAnimation(bool animating, double progress);
    void setWord(QStringList chain, int index, QString label);
    void clearWord();
    void addPoint(QPointF point);
    QCoro::Task<void> lookUpDetails(QString ch, QString level);
    QCoro::Task<void> runSample(quint64 generation, int strokeCount);
    QCoro::Task<void> endFlash();

    AppModel &m_app;
    KanjiStrokeStore &m_strokes;
    Clock &m_clock;
    std::unique_ptr<WriterTiles> m_tiles;
    StrokeJudge m_judge{64, 0.65};

    Phase m_phase = Picking;
    QString m_level = QStringLiteral("N5");
    QList<writing::WriterKanji> m_list;
    QString m_listError;
    int m_lessonNo = 0;
    QString m_search;
    std::optional<writing::WriterKanji> m_current;
    std::optional<KanjiStrokeData> m_data;
    writing::KanjiRecords m_records;
    QStringList m_wordChain;
    int m_wordChainIndex = 0;
    QString m_wordLabel;
    int m_strokeIndex = 0;
    int m_errors = 0;
    bool m_showHint = false;
    bool m_animating = false;
    double m_animProgress = 0;
    bool m_flashWrong = false;
    bool m_penDown = false;
    QList<QPointF> m_userPoints;

    quint64 m_listGeneration = 0;
    quint64 m_startGeneration = 0;
    quint64 m_sampleGeneration = 0;
};

} // namespace tanviro
