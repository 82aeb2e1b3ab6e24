/*
 * Loads one lesson and its sentence patterns, builds the study deck from the lesson, and turns the
 * held records into the values a screen binds to. Setting the model, level or lesson number starts
 * no request, so these must be in place before appear() or load(). After each co_await, load()
 * goes on only while the model lives and its generation is current; disappear() and a newer load()
 * both raise that counter. loaded() and body() are derived from several fields, so code that moves
 * those fields reads both first and passes them to announce() afterwards.
 */
#include "lesson/lesson_workspace_model.h"

#include "api/tanviro_api.h"
#include "course/course_fetch.h"
#include "kanji/kanji_detail_model.h"
#include "lesson/lesson_card_rules.h"
#include "lesson/lesson_card_values.h"
#include "lesson/workspace_rules.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "study/card_speaker.h"
#include "study/study_rules.h"
#include "study/study_session_host.h"

namespace tanviro {

namespace {

LessonWorkspaceModel::Body bodyOf(std::optional<lesson::TabKind> kind)
{
    if (!kind)
        return LessonWorkspaceModel::NoBody;
    switch (*kind) {
    case lesson::TabKind::vocabulary:
        return LessonWorkspaceModel::VocabularyBody;
    case lesson::TabKind::kanji:
        return LessonWorkspaceModel::KanjiBody;
    case lesson::TabKind::grammar:
        return LessonWorkspaceModel::GrammarBody;
    case lesson::TabKind::patterns:
        return LessonWorkspaceModel::PatternsBody;
    case lesson::TabKind::reading:
        return LessonWorkspaceModel::ReadingBody;
    case lesson::TabKind::quiz:
        return LessonWorkspaceModel::QuizBody;
    }
    // Reached only by a value outside the cases above; with no default label, a compiler that
    // checks switches can point out a new TabKind.
    return LessonWorkspaceModel::NoBody;
}

} // namespace

LessonWorkspaceModel::LessonWorkspaceModel(QObject *parent) : QObject(parent) {}

LessonWorkspaceModel::~LessonWorkspaceModel() = default;

void LessonWorkspaceModel::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void LessonWorkspaceModel::setLevel(const QString &level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
    Q_EMIT titleChanged();
}

void LessonWorkspaceModel::setLessonNo(qint64 lessonNo)
{
    if (m_lessonNo == lessonNo)
        return;
    m_lessonNo = lessonNo;
    Q_EMIT lessonNoChanged();
    Q_EMIT titleChanged();
}

QString LessonWorkspaceModel::title() const
{
    return study::lessonTitle(m_lessonNo, m_level);
}

QVariantList LessonWorkspaceModel::tabsValue() const
{
    QVariantList list;
    // The patterns come from a request of their own, so their count is passed beside the lesson; a
    // null lesson stands for none held yet.
    for (const lesson::LessonTab &tab :
         lesson::lessonTabs(m_lesson ? &*m_lesson : nullptr, static_cast<qsizetype>(m_patterns.size()))) {
        list.append(QVariantMap{{QStringLiteral("title"), tab.title},
                                {QStringLiteral("count"), tab.count},
                                {QStringLiteral("label"), lesson::tabAccessibleLabel(tab)}});
    }
    return list;
}

void LessonWorkspaceModel::setCurrentTab(int tab)
{
    if (m_currentTab == tab)
        return;
    // The index is stored without a range check; bodyTab() decides what an index past the tabs
    // shows.
    const bool wasLoaded = loaded();
    const Body before = body();
    m_currentTab = tab;
    Q_EMIT currentTabChanged();
    announce(wasLoaded, before);
}

LessonWorkspaceModel::Body LessonWorkspaceModel::body() const
{
    const auto tabs =
        lesson::lessonTabs(m_lesson ? &*m_lesson : nullptr, static_cast<qsizetype>(m_patterns.size()));
    return bodyOf(lesson::bodyTab(tabs, m_currentTab));
}

int LessonWorkspaceModel::expandedRow() const
{
    return m_expandedVocab ? m_vocabRows.rowOf(*m_expandedVocab) : -1;
}

void LessonWorkspaceModel::appear()
{
    // A QCoro task starts at once and runs on after its handle is dropped, so nothing has to keep
    // it.
    [[maybe_unused]] auto task = load();
}

void LessonWorkspaceModel::disappear()
{
    // Once a load has finished, leaving changes nothing. m_loading starts out true, so leaving
    // before the first load also ends as failed. The deck is built after m_loading has turned
    // false, so this does not stop it.
    if (!m_loading)
        return;
    ++m_generation;
    const bool wasLoaded = loaded();
    const Body before = body();
    // If the lesson was taken but the patterns were not, the lesson and its load result stay, the
    // patterns are emptied, and loaded() can turn true.
    if (!m_lessonTaken)
        setLoadFailed(true);
    if (!m_patternsTaken)
        setPatterns({});
    setLoading(false);
    announce(wasLoaded, before);
}

void LessonWorkspaceModel::expand(const QString &wordId)
{
    setExpandedVocab(wordId);
}

void LessonWorkspaceModel::collapse()
{
    setExpandedVocab(std::nullopt);
}

void LessonWorkspaceModel::vocabJump(int step, int from)
{
    if (!m_lesson)
        return;
    const auto &words = m_lesson->vocab;
    // With 3 words, a step of 1 from row 2 has no target, so the expansion stays where it is.
    if (const auto target = lesson::jumpTarget(static_cast<int>(words.size()), from, step))
        setExpandedVocab(words[static_cast<size_t>(*target)].id);
}

void LessonWorkspaceModel::speak(const QString &text)
{
    // Without a speaker in the environment the text is dropped silently.
    if (CardSpeaker *speaker = StudySessionHost::environment().speaker)
        speaker->speak(text, speechRate);
}

QVariantList LessonWorkspaceModel::kanjiCards() const
{
    return m_lesson ? lesson::cardValues(m_lesson->kanji, lesson::kanjiCardValue) : QVariantList();
}

QVariantList LessonWorkspaceModel::grammarCards() const
{
    return m_lesson ? lesson::cardValues(m_lesson->grammar, lesson::grammarCardValue) : QVariantList();
}

QVariantList LessonWorkspaceModel::patternCards() const
{
    return lesson::cardValues(m_patterns, lesson::patternCardValue);
}

QVariantMap LessonWorkspaceModel::reading() const
{
    return m_lesson && m_lesson->reading ? lesson::readingCardValue(*m_lesson->reading) : QVariantMap();
}

void LessonWorkspaceModel::lookUpKanji(const QString &ch)
{
    [[maybe_unused]] auto task = lookUp(ch);
}

void LessonWorkspaceModel::closeKanjiDetail()
{
    setKanjiDetail({});
}

// The text is taken by value because the coroutine outlives the caller's string once it suspends.
QCoro::Task<void> LessonWorkspaceModel::lookUp(QString ch)
{
    QPointer<LessonWorkspaceModel> self(this);
    QPointer<AppModel> model = m_model;
    if (!model)
        co_return;
    std::vector<KanjiDTO> records;
    bool failed = false;
    try {
        // No level is given, so the search is not bound to the lesson's level, and one record is
        // enough.
        auto request = model->api().searchKanji(ch, std::nullopt, 1);
        records = co_await request;
    } catch (...) {
        failed = true; // a failed look-up shows nothing
    }
    if (failed || !self)
        co_return;
    if (const auto chosen = lesson::chosenKanji(records, ch))
        setKanjiDetail(KanjiDetailModel::valueOf(records[*chosen]));
}

QCoro::Task<void> LessonWorkspaceModel::load()
{
    QPointer<LessonWorkspaceModel> self(this);
    QPointer<AppModel> model = m_model;
    // Raising the counter also retires a load still waiting: its own copy no longer matches, and
    // it returns at its next check.
    const quint64 generation = ++m_generation;
    m_lessonTaken = false;
    m_patternsTaken = false;
    {
        const bool wasLoaded = loaded();
        const Body before = body();
        setLoading(true);
        announce(wasLoaded, before);
    }
    if (!model) {
        // disappear() does the clean-up here, as m_loading was just set: the load counts as failed
        // and the patterns are emptied.
        disappear();
        co_return;
    }
    // Both requests are under way before either answer is awaited.
    auto lessonRequest = course::fetchWorkspace(model->api(), model->courseId(m_level), m_lessonNo);
    auto patternsRequest = course::fetchPatterns(model->api(), m_level, m_lessonNo, patternLimit);

    std::optional<LessonWorkspaceDTO> lesson = co_await lessonRequest;
    // The pointer must be tested first, since m_generation belongs to the model that may be gone.
    if (!self || generation != m_generation)
        co_return;
    m_lessonTaken = true;
    {
        const bool wasLoaded = loaded();
        const Body before = body();
        if (lesson)
            setLesson(std::move(*lesson));
        // An earlier failure is cleared here, not when the load starts; until then m_loading alone
        // keeps loaded() false.
        setLoadFailed(!lesson);
        // loaded() cannot turn true yet, as m_loading still holds, but body() can already move
        // with the new lesson.
        announce(wasLoaded, before);
    }

    std::optional<std::vector<SentencePatternDTO>> patterns = co_await patternsRequest;
    if (!self || generation != m_generation)
        co_return;
    m_patternsTaken = true;
    {
        const bool wasLoaded = loaded();
        const Body before = body();
        setPatterns(patterns ? std::move(*patterns) : std::vector<SentencePatternDTO>());
        // Loading ends after the patterns are stored, so whoever hears loadingChanged finds both
        // answers in place.
        setLoading(false);
        announce(wasLoaded, before);
    }

    // The deck follows the rest: the links show once it is built.
    if (!model)
        co_return;
    QList<Card> cards;
    // After a failed reload this is still the earlier lesson, and its deck is built again; with no
    // lesson ever held, the deck is empty.
    if (m_lesson) {
        const std::vector<Card> built = m_lesson->deckCards(model->clock().now());
        cards = QList<Card>(built.cbegin(), built.cend());
    }
    auto hydrating = model->hydrateDeck(std::move(cards));
    QList<Card> deck = co_await hydrating;
    if (!self || generation != m_generation)
        co_return;
    setDeck(std::move(deck));
}

void LessonWorkspaceModel::setLoading(bool value)
{
    if (m_loading == value)
        return;
    m_loading = value;
    Q_EMIT loadingChanged();
}

void LessonWorkspaceModel::setLoadFailed(bool value)
{
    if (m_loadFailed == value)
        return;
    m_loadFailed = value;
    Q_EMIT loadFailedChanged();
}

void LessonWorkspaceModel::setLesson(LessonWorkspaceDTO lesson)
{
    m_lesson = std::move(lesson);
    // The rows are given the address of the held words, so this must follow the assignment and be
    // repeated for each new lesson.
    m_vocabRows.setWords(&m_lesson->vocab, m_model);
    Q_EMIT lessonChanged();
    Q_EMIT tabsChanged();
    Q_EMIT expandedRowChanged(); // the expanded word's row may have moved
}

void LessonWorkspaceModel::setPatterns(std::vector<SentencePatternDTO> patterns)
{
    // Going from none to none is silent; any other call signals, even when the patterns are equal.
    if (m_patterns.empty() && patterns.empty())
        return;
    m_patterns = std::move(patterns);
    Q_EMIT patternsChanged();
    Q_EMIT tabsChanged();
}

void LessonWorkspaceModel::setDeck(QList<Card> cards)
{
    m_deck = CardDeck(std::move(cards));
    Q_EMIT deckChanged();
}

void LessonWorkspaceModel::setExpandedVocab(std::optional<QString> wordId)
{
    if (m_expandedVocab == wordId)
        return;
    m_expandedVocab = std::move(wordId);
    // The rows are updated before the signals, so a listener that reads them sees the new
    // expansion.
    m_vocabRows.setExpanded(m_expandedVocab);
    Q_EMIT expandedVocabChanged();
    Q_EMIT expandedRowChanged();
}

void LessonWorkspaceModel::setKanjiDetail(const QVariantMap &kanji)
{
    if (m_kanjiDetail == kanji)
        return;
    m_kanjiDetail = kanji;
    Q_EMIT kanjiDetailChanged();
}

void LessonWorkspaceModel::announce(bool loadedBefore, Body bodyBefore)
{
    // The caller must have read both values before its first setter, or a change would go
    // unnoticed.
    if (loaded() != loadedBefore)
        Q_EMIT loadedChanged();
    if (body() != bodyBefore)
        Q_EMIT bodyChanged();
}

} // namespace tanviro
