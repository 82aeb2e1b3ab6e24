#pragma once

#include "course/card_deck.h"
#include "lesson/vocab_rows_model.h"
#include "records/courses.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tanviro {

class AppModel;

// The workspace of one lesson of a level's course: loads the lesson and its
// sentence patterns (both requests at once, the lesson's answer always taken
// first), then builds the lesson's study deck with the learner's history.
// Holds the selected tab and the expanded word, which survive a reload.
// A failed lesson request leaves the lesson loaded before (if any) and marks
// the load failed; a failed patterns request only empties the patterns.
// Each load is one generation: leaving during a load ends it there (a lesson
// not yet answered counts as failed, unanswered patterns as none), and the
// replies that come later change nothing. GUI thread only; work that outlives
// the model touches nothing.
class LessonWorkspaceModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(qint64 lessonNo READ lessonNo WRITE setLessonNo NOTIFY lessonNoChanged)
    // "Lesson 12 · N5".
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    // Not loading, the last lesson request succeeded and a lesson is held.
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool reviewBlock READ reviewBlock NOTIFY lessonChanged)
    // The tab strip: {title, count, label} per tab, in order.
    Q_PROPERTY(QVariantList tabs READ tabsValue NOTIFY tabsChanged)
    // The selected tab's index; it may lie past the list after a reload,
    // when no chip is selected and the first tab's body shows.
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(Body body READ body NOTIFY bodyChanged)
    // The lesson's study deck with the learner's history; empty until built.
    Q_PROPERTY(tanviro::CardDeck deck READ deck NOTIFY deckChanged)
    // The expanded word's id, empty for none.
    Q_PROPERTY(QString expandedVocab READ expandedVocabText NOTIFY expandedVocabChanged)
    // The row of the expanded word, -1 when none is (or the id is unknown).
    Q_PROPERTY(int expandedRow READ expandedRow NOTIFY expandedRowChanged)
    Q_PROPERTY(tanviro::VocabRowsModel *vocabRows READ vocabRows CONSTANT)
    // The cards of the other tabs, one value per record in lesson order (see
    // lesson_card_values.h); the reading is empty when the lesson has none.
    Q_PROPERTY(QVariantList kanjiCards READ kanjiCards NOTIFY lessonChanged)
    Q_PROPERTY(QVariantList grammarCards READ grammarCards NOTIFY lessonChanged)
    Q_PROPERTY(QVariantList patternCards READ patternCards NOTIFY patternsChanged)
    Q_PROPERTY(QVariantMap reading READ reading NOTIFY lessonChanged)
    // The kanji whose detail sheet is open, in wire form; empty for none.
    Q_PROPERTY(QVariantMap kanjiDetail READ kanjiDetail NOTIFY kanjiDetailChanged)

public:
    // The body the current tab shows.
    enum Body { NoBody, VocabularyBody, KanjiBody, GrammarBody, PatternsBody, ReadingBody, QuizBody };
    Q_ENUM(Body)

    static constexpr qint64 patternLimit = 30;
    static constexpr float speechRate = 0.85f;

    explicit LessonWorkspaceModel(QObject *parent = nullptr);
    ~LessonWorkspaceModel() override;

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    const QString &level() const { return m_level; }
    void setLevel(const QString &level);
    qint64 lessonNo() const { return m_lessonNo; }
    void setLessonNo(qint64 lessonNo);
    QString title() const;
    bool loading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    bool loaded() const { return !m_loading && !m_loadFailed && m_lesson.has_value(); }
    bool reviewBlock() const { return m_lesson && m_lesson->isReviewBlock; }
    QVariantList tabsValue() const;
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    Body body() const;
    const CardDeck &deck() const { return m_deck; }
    const std::optional<QString> &expandedVocab() const { return m_expandedVocab; }
    QString expandedVocabText() const { return m_expandedVocab.value_or(QString()); }
    int expandedRow() const;
    VocabRowsModel *vocabRows() { return &m_vocabRows; }

    QVariantList kanjiCards() const;
    QVariantList grammarCards() const;
    QVariantList patternCards() const;
    QVariantMap reading() const;
    const QVariantMap &kanjiDetail() const { return m_kanjiDetail; }

    const std::optional<LessonWorkspaceDTO> &lesson() const { return m_lesson; }
    const std::vector<SentencePatternDTO> &patterns() const { return m_patterns; }

    // The screen came into view (made, or on top again): the lesson loads.
    Q_INVOKABLE void appear();
    // The screen left the view: a load under way ends here.
    Q_INVOKABLE void disappear();

    // The word rows' operations: open a word, close it, and step the
    // expansion from the row at `from` by `step` (nothing past either end).
    Q_INVOKABLE void expand(const QString &wordId);
    Q_INVOKABLE void collapse();
    Q_INVOKABLE void vocabJump(int step, int from);

    // One text through the screens' card speaker.
    Q_INVOKABLE void speak(const QString &text);

    // Looks the kanji up in the service's dictionary and opens its detail
    // sheet on the record found. A failure or an empty answer changes
    // nothing; of several look-ups the answer that comes last decides, and
    // one that comes after the workspace is gone does nothing.
    Q_INVOKABLE void lookUpKanji(const QString &ch);
    // The detail sheet closed.
    Q_INVOKABLE void closeKanjiDetail();
    // The look-up, awaitable by tests.
    QCoro::Task<void> lookUp(QString ch);

    // The load, awaitable by tests.
    QCoro::Task<void> load();

Q_SIGNALS:
    void modelChanged();
    void levelChanged();
    void lessonNoChanged();
    void titleChanged();
    void loadingChanged();
    void loadFailedChanged();
    void loadedChanged();
    void lessonChanged();
    void tabsChanged();
    void currentTabChanged();
    void bodyChanged();
    void deckChanged();
    void expandedVocabChanged();
    void expandedRowChanged();
    void patternsChanged();
    void kanjiDetailChanged();

private:
    void setLoading(bool value);
    void setLoadFailed(bool value);
    void setLesson(LessonWorkspaceDTO lesson);
    void setPatterns(std::vector<SentencePatternDTO> patterns);
    void setDeck(QList<Card> cards);
    void setExpandedVocab(std::optional<QString> wordId);
    void setKanjiDetail(const QVariantMap &kanji);
    // Announces `loaded` and `body` when they moved; `before` as they stood.
    void announce(bool loadedBefore, Body bodyBefore);

    QPointer<AppModel> m_model;
    QString m_level;
    qint64 m_lessonNo = 0;
    std::optional<LessonWorkspaceDTO> m_lesson;
    bool m_loading = true;
    bool m_loadFailed = false;
    int m_currentTab = 0;
    CardDeck m_deck;
    std::vector<SentencePatternDTO> m_patterns;
    std::optional<QString> m_expandedVocab;
    VocabRowsModel m_vocabRows;
    QVariantMap m_kanjiDetail;
    quint64 m_generation = 0;     // the load that may still change the state
    bool m_lessonTaken = false;   // the current load has its lesson answer
    bool m_patternsTaken = false; // ... and its patterns answer
};

} // namespace tanviro
