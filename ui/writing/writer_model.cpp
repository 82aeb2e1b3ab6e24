/*
 * Runs the writing practice from the list of kanji to the judged strokes. loadList fills the list
 * and records, a pick or the first list entry leads to start, and start fetches the stroke data
 * and calls reset, which opens the Practicing phase. Pen calls then collect points, and
 * finishUserStroke judges them and advances until the phase is Done. The slow work is in
 * coroutines whose tasks are mostly dropped, so after each wait they must check that the model
 * still exists before touching a member, and loads, starts and samples also compare their
 * generation.
 */
#include "writing/writer_model.h"

#include "api/api_error.h"
#include "api/tanviro_api.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "study/study_session_host.h"
#include "writing/kanji_stroke_store.h"

#include <QCoreApplication>
#include <QPointer>

namespace tanviro {

namespace {

// Looks the text up at each call in the "Writing" context; a text without a translation comes back
// as its English source.
QString writerText(const char *text)
{
    return QCoreApplication::translate("Writing", text);
}

KanjiStrokeStore &environmentStrokes()
{
    if (KanjiStrokeStore *strokes = StudySessionHost::environment().strokes)
        return *strokes;
    // A shell that installed no store: one for the process, on the default
    // origin, never destroyed (so never after the application object).
    static auto *fallback = new KanjiStrokeStore();
    return *fallback;
}

} // namespace

// The environment must have its app set before QML creates the model, since the pointer is
// dereferenced here.
WriterModel::WriterModel(QObject *parent)
    : WriterModel(*StudySessionHost::screenEnvironment().app, environmentStrokes(),
                  StudySessionHost::screenClock(), parent)
{}

WriterModel::WriterModel(AppModel &app, KanjiStrokeStore &strokes, Clock &clock, QObject *parent)
    : QObject(parent), m_app(app), m_strokes(strokes), m_clock(clock),
      m_tiles(std::make_unique<WriterTiles>())
{
    // The new level is stored before startList, because loadList reads m_level. The lesson number
    // is kept, so with lesson 3 picked a level change loads lesson 3 of the new level.
    connect(&m_app, &AppModel::selectedLevelChanged, this, [this] {
        if (m_level != m_app.selectedLevel()) {
            m_level = m_app.selectedLevel();
            Q_EMIT levelChanged();
        }
        startList();
    });
}

WriterModel::~WriterModel() = default;

// Reloads the list each time the screen is shown. A kanji already chosen stays, as loadList starts
// one only when there is none.
void WriterModel::appear()
{
    if (m_level != m_app.selectedLevel()) {
        m_level = m_app.selectedLevel();
        Q_EMIT levelChanged();
    }
    startList();
}

void WriterModel::setKanjiSearch(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    Q_EMIT kanjiSearchChanged();
    // The search narrows the list already loaded; no request is made.
    refreshTiles();
}

QString WriterModel::headerReadings() const
{
    return m_current ? m_current->hanViet.join(QStringLiteral(" · ")).toUpper() : QString();
}

// Prefers the count that came with the kanji and falls back on the loaded stroke data, which
// serves kanji started from a word, since those carry no count. It is 0 until either is known.
int WriterModel::headerStrokes() const
{
    if (m_current && m_current->strokes)
        return int(*m_current->strokes);
    return m_data ? m_data->strokeCount : 0;
}

QString WriterModel::strokeBadge() const
{
    const int total = writing::badgeTotal(m_data ? std::optional<int>(m_data->strokeCount) : std::nullopt);
    return writerText("Stroke %1/%2").arg(writing::badgeStroke(m_strokeIndex, total)).arg(total);
}

void WriterModel::setShowHint(bool show)
{
    if (m_showHint == show)
        return;
    m_showHint = show;
    Q_EMIT progressChanged();
}

QString WriterModel::wordProgress() const
{
    if (m_wordChain.isEmpty())
        return {};
    // The index counts from 0, so index 1 in a chain of 3 reads 2/3.
    return writerText("· %1 %2/%3").arg(m_wordLabel).arg(m_wordChainIndex + 1).arg(m_wordChain.size());
}

QString WriterModel::nextChar() const
{
    return m_wordChainIndex + 1 < m_wordChain.size() ? m_wordChain.at(m_wordChainIndex + 1) : QString();
}

QVariantMap WriterModel::info() const
{
    // Records are looked up by character, so a kanji outside the loaded list has no info until
    // lookUpDetails has added its record.
    const KanjiDTO *record = m_current ? m_records.find(m_current->ch) : nullptr;
    if (!record)
        return {};
    return {{QStringLiteral("meanings"), record->meaningsVi.join(QStringLiteral("; "))},
            {QStringLiteral("on"), record->onReadings.join(QStringLiteral("・"))},
            {QStringLiteral("kun"), record->kunReadings.join(QStringLiteral("・"))},
            {QStringLiteral("radicals"), record->radicals}};
}

QVariantList WriterModel::relatedKanjiItems() const
{
    QVariantList items;
    for (const KanjiDTO &record : writing::relatedKanji(m_records, currentCh()))
        items.append(QVariantMap{{QStringLiteral("ch"), record.ch},
                                 {QStringLiteral("reading"), record.hanViet.value(0)}});
    return items;
}

QVariantList WriterModel::relatedWordItems() const
{
    QVariantList items;
    for (const RelatedWordDTO &word : writing::relatedWords(m_records, currentCh()))
        items.append(QVariantMap{{QStringLiteral("expression"), word.expression},
                                 {QStringLiteral("reading"), word.reading},
                                 {QStringLiteral("meaning"), word.meaning}});
    return items;
}

void WriterModel::pickLesson(int lessonNo)
{
    // Zero stands for the whole level in m_lessonNo, so only numbers from 1 up pick a lesson.
    if (lessonNo < 1)
        return;
    if (m_lessonNo != lessonNo) {
        m_lessonNo = lessonNo;
        Q_EMIT lessonNoChanged();
    }
    startList();
}

void WriterModel::clearLesson()
{
    if (m_lessonNo != 0) {
        m_lessonNo = 0;
        Q_EMIT lessonNoChanged();
    }
    startList();
}

void WriterModel::pickTile(int row)
{
    // The row counts the tiles as filtered by the search, so it is resolved through m_tiles and
    // not through m_list.
    const auto entry = m_tiles->entry(row);
    if (!entry)
        return;
    clearWord();
    startKanji(*entry);
}

void WriterModel::pickRelated(int row)
{
    // Runs the same query that filled relatedKanjiItems, so a row of that list points at the same
    // record here. The bounds check covers records that changed since.
    const QList<KanjiDTO> related = writing::relatedKanji(m_records, currentCh());
    if (row < 0 || row >= related.size())
        return;
    const KanjiDTO &record = related.at(row);
    clearWord();
    startKanji(writing::WriterKanji{record.ch, record.hanViet, record.strokes});
}

void WriterModel::pickWord(int row)
{
    const QList<RelatedWordDTO> words = writing::relatedWords(m_records, currentCh());
    if (row < 0 || row >= words.size())
        return;
    const RelatedWordDTO &word = words.at(row);
    QStringList chain = writing::kanjiChars(word.expression);
    if (chain.isEmpty())
        return;
    // Copied out before the chain is moved into setWord, which leaves the local list unusable.
    const QString first = chain.constFirst();
    setWord(std::move(chain), 0, word.expression + QStringLiteral(" · ") + word.reading);
    // Readings and stroke count are unknown for a word's character; the header shows no readings
    // and takes its count from the stroke data.
    startKanji(writing::WriterKanji{first, {}, std::nullopt});
}

void WriterModel::nextInWord()
{
    // The character shown on the button, taken now: a later change of the
    // word cannot start another one.
    const QString next = nextChar();
    if (next.isEmpty())
        return;
    setWord(m_wordChain, m_wordChainIndex + 1, m_wordLabel);
    startKanji(writing::WriterKanji{next, {}, std::nullopt});
}

void WriterModel::reset()
{
    // A running sample sees the new number when it next wakes and stops without touching the
    // values reset here.
    ++m_sampleGeneration;
    m_strokeIndex = 0;
    m_errors = 0;
    m_userPoints.clear();
    m_animating = false;
    m_animProgress = 0;
    m_showHint = false;
    Q_EMIT progressChanged();
    Q_EMIT pointsChanged();
    setPhase(Practicing);
}

void WriterModel::animateStrokes()
{
    if (!m_data || m_animating)
        return;
    // Taken after the guard, so a call while a sample runs does not cut that sample short.
    const quint64 generation = ++m_sampleGeneration;
    setAnimation(true, 0);
    [[maybe_unused]] auto task = runSample(generation, m_data->strokeCount);
}

// Progress i shows the strokes below i, so the loop runs from 0 (none played) to strokeCount (all
// played). Three strokes take four steps of 450 ms and a hold of 500 ms, 2300 ms in all.
QCoro::Task<void> WriterModel::runSample(quint64 generation, int strokeCount)
{
    QPointer<WriterModel> self(this);
    for (int i = 0; i <= strokeCount; ++i) {
        setAnimation(true, i);
        auto waiting = m_clock.sleep(sampleStep, this);
        co_await waiting;
        // The order matters: self must be tested first, because m_sampleGeneration belongs to the
        // model and cannot be read once it is gone.
        if (!self || generation != m_sampleGeneration)
            co_return;
    }
    auto holding = m_clock.sleep(sampleHold, this);
    co_await holding;
    if (!self || generation != m_sampleGeneration)
        co_return;
    setAnimation(false, 0);
}

void WriterModel::setAnimation(bool animating, double progress)
{
    if (m_animating == animating && m_animProgress == progress)
        return;
    m_animating = animating;
    m_animProgress = progress;
    Q_EMIT progressChanged();
}

// A second penDown without a penUp drops the points so far and begins the stroke again. The pen
// counts as down in any phase, though addPoint records points only while practicing.
void WriterModel::penDown(QPointF point)
{
    m_userPoints.clear();
    if (!m_penDown) {
        m_penDown = true;
        Q_EMIT drawingChanged();
    }
    addPoint(point);
}

void WriterModel::penMove(QPointF point)
{
    if (m_penDown)
        addPoint(point);
}

void WriterModel::penUp(double scale)
{
    if (!m_penDown)
        return;
    // Cleared before the judging, so handlers of the signals that follow see the drawing as ended.
    m_penDown = false;
    Q_EMIT drawingChanged();
    finishUserStroke(scale);
}

// Drops the stroke without judging it, so a cancelled touch adds no error. A penUp that comes
// after it is ignored.
void WriterModel::penCancel()
{
    if (m_penDown) {
        m_penDown = false;
        Q_EMIT drawingChanged();
    }
    if (!m_userPoints.isEmpty()) {
        m_userPoints.clear();
        Q_EMIT pointsChanged();
    }
}

void WriterModel::addPoint(QPointF point)
{
    // Nothing is recorded while a kanji loads, after the last stroke or during a sample, so such
    // pen moves leave no line.
    if (m_phase != Practicing || m_animating)
        return;
    m_userPoints.append(point);
    Q_EMIT pointsChanged();
}

void WriterModel::finishUserStroke(double scale)
{
    // The index check guards the at() below, and scale > 0 guards the division: a square with no
    // side judges nothing.
    if (m_phase == Practicing && m_data && !m_animating && m_strokeIndex < m_data->medians.size() &&
        scale > 0) {
        QList<QPointF> drawn;
        drawn.reserve(m_userPoints.size());
        // Brings the points from square units into the medians' box: at side 380 the scale is
        // 380/1024, so x 190 becomes 512.
        for (const QPointF &point : std::as_const(m_userPoints))
            drawn.append(point / scale);
        // An accepted stroke moves on to the next one and leaves the hint as it is, so a hint
        // turned on by a mistake stays until reset or setShowHint turns it off.
        if (m_judge.judge(drawn, m_data->medians.at(m_strokeIndex)).ok) {
            ++m_strokeIndex;
            Q_EMIT progressChanged();
            if (m_strokeIndex >= m_data->strokeCount)
                setPhase(Done);
        } else {
            // A wrong stroke leaves strokeIndex alone: the same stroke is asked for again, now
            // with its hint shown.
            ++m_errors;
            m_flashWrong = true;
            m_showHint = true;
            Q_EMIT progressChanged();
            [[maybe_unused]] auto task = endFlash();
        }
    }
    // Runs whether the stroke was right, wrong or not judged, so the drawn line always goes away.
    if (!m_userPoints.isEmpty()) {
        m_userPoints.clear();
        Q_EMIT pointsChanged();
    }
}

QCoro::Task<void> WriterModel::endFlash()
{
    QPointer<WriterModel> self(this);
    auto waiting = m_clock.sleep(flashDuration, this);
    co_await waiting;
    // A wake that finds the flash already over signals nothing.
    if (!self || !m_flashWrong)
        co_return;
    m_flashWrong = false;
    Q_EMIT progressChanged();
}

void WriterModel::startList()
{
    // Dropping the task does not stop the coroutine; it runs on by itself, and the generation in
    // loadList settles which load counts.
    [[maybe_unused]] auto task = loadList();
}

QCoro::Task<void> WriterModel::loadList()
{
    QPointer<WriterModel> self(this);
    const quint64 generation = ++m_listGeneration;
    setListError(QString());
    // The lesson and level are copied so that this load keeps asking for what it began with, even
    // if the members change while it waits.
    const int lessonNo = m_lessonNo;
    const QString level = m_level;

    if (lessonNo > 0) {
        auto fetching = m_app.lessonDeck(level, lessonNo, false);
        const QList<Card> deck = co_await fetching;
        if (!self || generation != m_listGeneration)
            co_return;
        m_list = writing::lessonKanji(deck);
        // A lesson's deck brings no kanji records, so the old ones go; start then looks up each
        // chosen kanji's record by itself.
        m_records.clear();
        Q_EMIT listChanged();
        Q_EMIT recordsChanged();
        refreshTiles();
        if (m_list.isEmpty())
            setListError(writerText("This lesson has no kanji to practice."));
        co_return;
    }

    std::vector<KanjiDTO> records;
    // The failure is kept as text and shown only after the generation check, so an overtaken load
    // cannot put its error over a newer list.
    QString failure;
    try {
        auto searching = m_app.api().searchKanji(QString(), level, writing::levelListLimit);
        records = co_await searching;
    } catch (...) {
        failure = APIError::describe(std::current_exception());
    }
    if (!self || generation != m_listGeneration)
        co_return;
    // On failure the previous list and records stay in place beside the error.
    if (!failure.isEmpty()) {
        setListError(failure);
        co_return;
    }
    m_records.clear();
    for (const KanjiDTO &record : records)
        m_records.insert(record);
    m_list = writing::levelKanji(records);
    Q_EMIT listChanged();
    Q_EMIT recordsChanged();
    refreshTiles();
    // Only a first load starts a kanji by itself; a reload leaves the current practice alone. The
    // start is awaited, so loadList ends once the strokes are in or have failed.
    if (!m_current && !m_list.isEmpty()) {
        auto starting = start(m_list.constFirst());
        co_await starting;
    }
}

void WriterModel::startKanji(writing::WriterKanji kanji)
{
    [[maybe_unused]] auto task = start(std::move(kanji));
}

QCoro::Task<void> WriterModel::start(writing::WriterKanji kanji)
{
    QPointer<WriterModel> self(this);
    const quint64 generation = ++m_startGeneration;
    // A sample of the kanji before ends here.
    ++m_sampleGeneration;
    setAnimation(false, 0);
    m_current = kanji;
    Q_EMIT currentChanged();
    Q_EMIT recordsChanged();
    Q_EMIT practiceStarted();
    m_tiles->mark(kanji.ch);
    // m_data still holds the previous kanji's strokes until the fetch returns; leaving Practicing
    // keeps the pen from being judged against them.
    setPhase(Loading);

    std::optional<KanjiStrokeData> data;
    try {
        auto fetching = m_strokes.strokes(kanji.ch);
        data = co_await fetching;
    } catch (...) {
        // A failed fetch and a kanji without stroke data end the same way, in the branch below.
        data.reset();
    }
    if (!self || generation != m_startGeneration)
        co_return;
    if (!data) {
        // The old strokes are dropped so the canvas does not show them under the new kanji's name.
        // m_current stays set, and the phase returns to Picking.
        m_data.reset();
        Q_EMIT currentChanged();
        setListError(writerText("No stroke data for %1").arg(kanji.ch));
        setPhase(Picking);
        co_return;
    }
    m_data = std::move(data);
    Q_EMIT currentChanged();
    reset();
    // Kanji from a lesson or a word may lack a record. The lookup is not awaited, so practice can
    // begin before the details arrive.
    if (!m_records.find(kanji.ch)) {
        [[maybe_unused]] auto lookup = lookUpDetails(kanji.ch, m_level);
    }
}

// Takes its arguments by value, as they must outlive the caller across the wait. There is no
// generation: the result is matched by character, so a late answer still adds the right record.
QCoro::Task<void> WriterModel::lookUpDetails(QString ch, QString level)
{
    QPointer<WriterModel> self(this);
    std::vector<KanjiDTO> found;
    try {
        auto searching = m_app.api().searchKanji(ch, level, writing::detailsLookupLimit);
        found = co_await searching;
    } catch (...) {
        co_return; // the details stay unavailable
    }
    if (!self)
        co_return;
    for (const KanjiDTO &record : found) {
        if (record.ch == ch) {
            // A list load may have added the record during the wait; the one already there is
            // kept.
            if (!m_records.find(ch)) {
                m_records.insert(record);
                Q_EMIT recordsChanged();
            }
            break;
        }
    }
}

void WriterModel::refreshTiles()
{
    QList<writing::WriterKanji> shown;
    // filteredRows gives positions in m_list, which stays whole, so clearing the search brings
    // every tile back without a reload.
    for (qsizetype row : writing::filteredRows(m_list, m_search))
        shown.append(m_list.at(row));
    m_tiles->show(std::move(shown), currentCh());
}

void WriterModel::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
    Q_EMIT progressChanged();
}

void WriterModel::setListError(const QString &text)
{
    if (m_listError == text)
        return;
    m_listError = text;
    Q_EMIT listErrorChanged();
}

// Takes the chain by value, which lets nextInWord pass m_wordChain itself and change only the
// index.
void WriterModel::setWord(QStringList chain, int index, QString label)
{
    m_wordChain = std::move(chain);
    m_wordChainIndex = index;
    m_wordLabel = std::move(label);
    Q_EMIT wordChanged();
}

void WriterModel::clearWord()
{
    // Picking a tile with no word in progress signals nothing.
    if (m_wordChain.isEmpty() && m_wordChainIndex == 0)
        return;
    m_wordChain.clear();
    m_wordChainIndex = 0;
    Q_EMIT wordChanged();
}

} // namespace tanviro
