#pragma once

#include "exam/exam_grading.h"
#include "exam/exam_sheet_rules.h"
#include "state/app_model.h"
#include "stores/exam_result.h"
#include "stores/exam_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tanviro {

class ExamPaletteModel;

// The exam screen's state around its own mock exam: the exam (an ExamStore on
// the application's clock, made when the model is set), the palette's cells,
// the sheet and alert flags, the sidebar's search text, the recent results
// and the level's best score, and everything the taking, result and failure
// views show of the exam. It starts an exam when the screen comes on screen
// with nothing under way and whenever the application's level changes, and
// when an exam is submitted it stores the result, updates the wrong-answer
// book and queues the review logs, once per submission.
//
// GUI thread only. Its tasks check after each wait that the model still
// exists; the ones that store what the learner did (the result, the logs)
// finish even when the screen goes away.
class ExamScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("exam/exam_palette_model.h")
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(tanviro::ExamStore *store READ store NOTIFY modelChanged)
    Q_PROPERTY(tanviro::ExamPaletteModel *palette READ palette NOTIFY modelChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY phaseChanged)
    Q_PROPERTY(bool showSheet READ showSheet WRITE setShowSheet NOTIFY showSheetChanged)
    Q_PROPERTY(bool showSubmitConfirm READ showSubmitConfirm WRITE setShowSubmitConfirm NOTIFY
                   showSubmitConfirmChanged)
    Q_PROPERTY(QString examSearch READ examSearch WRITE setExamSearch NOTIFY examSearchChanged)
    Q_PROPERTY(QVariantList history READ historyList NOTIFY historyChanged)
    Q_PROPERTY(int bestPercent READ bestPercentValue NOTIFY historyChanged)
    // The clock chip: the exam's elapsed time, redrawn every second while taking.
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockChanged)
    // The sheet: the question on screen (the instruction and context lines
    // empty when they do not show) and its answer rows.
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY sheetChanged)
    Q_PROPERTY(QString taskLabel READ taskLabel NOTIFY sheetChanged)
    Q_PROPERTY(QString titleLine READ titleLine NOTIFY sheetChanged)
    Q_PROPERTY(QString contextLine READ contextLine NOTIFY sheetChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY sheetChanged)
    Q_PROPERTY(QStringList options READ options NOTIFY sheetChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY sheetChanged)
    Q_PROPERTY(QStringList optionStates READ optionStates NOTIFY sheetChanged)
    Q_PROPERTY(bool currentFlagged READ currentFlagged NOTIFY sheetChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY sheetChanged)
    Q_PROPERTY(bool explanationShown READ explanationShown NOTIFY sheetChanged)
    Q_PROPERTY(bool verdictRight READ verdictRight NOTIFY sheetChanged)
    Q_PROPERTY(QString verdictText READ verdictText NOTIFY sheetChanged)
    // The forward button: shown or not, its text, symbol, object name and
    // the colour token of its fill.
    Q_PROPERTY(bool forwardShown READ forwardShown NOTIFY sheetChanged)
    Q_PROPERTY(QString forwardLabel READ forwardLabel NOTIFY sheetChanged)
    Q_PROPERTY(QString forwardSymbol READ forwardSymbol NOTIFY sheetChanged)
    Q_PROPERTY(QString forwardName READ forwardName NOTIFY sheetChanged)
    Q_PROPERTY(QString forwardTint READ forwardTint NOTIFY sheetChanged)
    Q_PROPERTY(QString submitMessage READ submitMessage NOTIFY sheetChanged)
    Q_PROPERTY(QVariantList sheetLegend READ sheetLegend NOTIFY sheetChanged)
    Q_PROPERTY(QVariantList inlineCounts READ inlineCounts NOTIFY sheetChanged)
    // The result.
    Q_PROPERTY(int correctCount READ correctCount NOTIFY sheetChanged)
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY sheetChanged)
    Q_PROPERTY(QString resultVerdict READ resultVerdict NOTIFY sheetChanged)
    Q_PROPERTY(QString rateText READ rateText NOTIFY sheetChanged)
    Q_PROPERTY(int wrongCount READ wrongCount NOTIFY sheetChanged)
    Q_PROPERTY(QVariantList typeScores READ typeScores NOTIFY sheetChanged)
    // The set-up view and the exam column: the level's question types (all
    // for the chips, the search's for the column's cards), the mixed card,
    // the wrong-answer book's count at the level and the level's record.
    Q_PROPERTY(QVariantList taskChips READ taskChips NOTIFY setupChanged)
    Q_PROPERTY(QVariantList taskCards READ taskCards NOTIFY setupChanged)
    Q_PROPERTY(bool mixedSelected READ mixedSelected NOTIFY setupChanged)
    Q_PROPERTY(QVariantMap mixedCard READ mixedCard NOTIFY setupChanged)
    Q_PROPERTY(int bookCount READ bookCount NOTIFY setupChanged)
    Q_PROPERTY(QString recordText READ recordText NOTIFY historyChanged)

public:
    enum class Phase { Setup, Loading, Taking, Finished, Review, Failed };
    Q_ENUM(Phase)

    explicit ExamScreenModel(QObject *parent = nullptr);
    ~ExamScreenModel() override;

    AppModel *model() const { return m_model; }
    // Makes the screen's exam on the model's clock (once per model).
    void setModel(AppModel *model);
    ExamStore *store() const { return m_store.get(); }
    ExamPaletteModel *palette() const { return m_palette.get(); }

    Phase phase() const;
    QString failureText() const;
    bool showSheet() const { return m_showSheet; }
    void setShowSheet(bool shown);
    bool showSubmitConfirm() const { return m_showSubmitConfirm; }
    void setShowSubmitConfirm(bool shown);
    const QString &examSearch() const { return m_examSearch; }
    void setExamSearch(const QString &text);
    const QList<ExamResult> &history() const { return m_history; }
    QVariantList historyList() const;
    const std::optional<qint64> &bestPercent() const { return m_bestPercent; }
    int bestPercentValue() const { return m_bestPercent ? static_cast<int>(*m_bestPercent) : -1; }

    QString clockText() const;
    bool hasQuestion() const;
    QString taskLabel() const;
    QString titleLine() const;
    QString contextLine() const;
    QString questionText() const;
    QStringList options() const;
    QString explanation() const;
    QStringList optionStates() const;
    bool currentFlagged() const;
    bool canGoBack() const;
    bool explanationShown() const;
    bool verdictRight() const;
    QString verdictText() const;
    bool forwardShown() const;
    QString forwardLabel() const { return forwardButton().label; }
    QString forwardSymbol() const { return forwardButton().symbol; }
    QString forwardName() const { return forwardButton().name; }
    QString forwardTint() const { return forwardButton().tint; }
    QString submitMessage() const;
    QVariantList sheetLegend() const;
    QVariantList inlineCounts() const;
    int correctCount() const;
    QString scoreText() const;
    QString resultVerdict() const;
    QString rateText() const;
    int wrongCount() const;
    QVariantList typeScores() const;
    QVariantList taskChips() const;
    QVariantList taskCards() const;
    bool mixedSelected() const;
    QVariantMap mixedCard() const;
    int bookCount() const;
    QString recordText() const;

    // The palette cells' looks for a cell state (ExamStore::CellState as a
    // number): {fill, fillAlpha, text, border, borderWidth, bold}, colours as
    // design token names.
    Q_INVOKABLE static QVariantMap sheetCellLook(int state, bool current);
    Q_INVOKABLE static QVariantMap inlineCellLook(int state, bool current);

    // The screen came on screen: the level from the application, the finish
    // steps, the question types and the history, and a new exam unless one is
    // under way (or done, or failed). Finishes in the background.
    Q_INVOKABLE void appear();
    QCoro::Task<void> appearSteps();
    // Refills the recent results (ten, all levels) and the level's best.
    QCoro::Task<void> refreshHistory();

    // The sheet's controls.
    Q_INVOKABLE void answer(int option);
    Q_INVOKABLE void goForward();
    // A cell of the palette sheet: jumps, and the sheet closes either way.
    Q_INVOKABLE void jumpFromSheet(int index);
    Q_INVOKABLE void submit();
    // The result and failure views.
    Q_INVOKABLE void retakeWrong();
    Q_INVOKABLE void reset();
    // The setup view: a new exam with the chosen settings.
    Q_INVOKABLE void startExam();
    // The question type of the next exam: a code, or none for a mixed exam.
    Q_INVOKABLE void chooseTask(const QString &task);
    Q_INVOKABLE void chooseMixed();
    // The exam column's cards: a new exam of that type, or mixed, at once.
    Q_INVOKABLE void startTask(const QString &task);
    Q_INVOKABLE void startMixed();
    // A practice run over the wrong-answer book's questions at the level.
    Q_INVOKABLE void retakeBook();

Q_SIGNALS:
    void modelChanged();
    void phaseChanged();
    void showSheetChanged();
    void showSubmitConfirmChanged();
    void examSearchChanged();
    void historyChanged();
    void clockChanged();
    void sheetChanged();
    void setupChanged();

private:
    std::optional<ExamQuestionDTO> current() const;
    exam::ForwardButton forwardButton() const;
    void installFinish();
    void onAppLevelChanged();
    void onStoreLevelChanged();
    void onPhaseChanged();
    QCoro::Task<void> reloadTasksAndHistory();
    static QCoro::Task<void> tickClock(QPointer<ExamScreenModel> self, quint64 generation);

    QPointer<AppModel> m_model;
    std::unique_ptr<ExamStore> m_store;
    std::unique_ptr<ExamPaletteModel> m_palette; // destroyed before the store
    bool m_showSheet = false;
    bool m_showSubmitConfirm = false;
    QString m_examSearch;
    QList<ExamResult> m_history;
    std::optional<qint64> m_bestPercent;
    quint64 m_clockGeneration = 0;
};

} // namespace tanviro
