// The exam screen's lifecycle: the exam it owns, the start-up steps, the
// three change handlers, the finish steps and the clock's tick. What the
// views read of the exam lives in exam_screen_view.cpp.
#include "exam/exam_screen_model.h"

#include "exam/exam_palette_model.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "stores/exam_finish.h"
#include "stores/exam_history.h"
#include "stores/wrong_answer_book.h"

#include <chrono>

namespace tanviro {

namespace {

constexpr int historyLength = 10;
constexpr std::chrono::seconds clockTick{1};

} // namespace

ExamScreenModel::ExamScreenModel(QObject *parent) : QObject(parent) {}

ExamScreenModel::~ExamScreenModel() = default;

void ExamScreenModel::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_palette.reset();
    m_store.reset();
    m_model = model;
    if (model) {
        m_store = std::make_unique<ExamStore>(model->clock());
        m_palette = std::make_unique<ExamPaletteModel>(*m_store);
        connect(model, &AppModel::selectedLevelChanged, this, &ExamScreenModel::onAppLevelChanged);
        connect(m_store.get(), &ExamStore::levelChanged, this, &ExamScreenModel::onStoreLevelChanged);
        connect(m_store.get(), &ExamStore::phaseChanged, this, &ExamScreenModel::onPhaseChanged);
        for (auto changed :
             {&ExamStore::phaseChanged, &ExamStore::questionsChanged, &ExamStore::answersChanged,
              &ExamStore::currentIndexChanged, &ExamStore::flaggedChanged, &ExamStore::modeChanged,
              &ExamStore::retakeModeChanged})
            connect(m_store.get(), changed, this, &ExamScreenModel::sheetChanged);
        for (auto changed : {&ExamStore::startedAtChanged, &ExamStore::finishedAtChanged})
            connect(m_store.get(), changed, this, &ExamScreenModel::clockChanged);
        for (auto changed :
             {&ExamStore::phaseChanged, &ExamStore::tasksChanged, &ExamStore::taskFilterChanged,
              &ExamStore::retakeModeChanged, &ExamStore::levelChanged, &ExamStore::questionCountChanged,
              &ExamStore::questionsChanged, &ExamStore::answersChanged})
            connect(m_store.get(), changed, this, &ExamScreenModel::setupChanged);
        connect(&model->wrongBook(), &WrongAnswerBook::entriesChanged, this, &ExamScreenModel::setupChanged);
        connect(this, &ExamScreenModel::examSearchChanged, this, &ExamScreenModel::setupChanged);
        connect(this, &ExamScreenModel::historyChanged, this, &ExamScreenModel::setupChanged);
    }
    Q_EMIT modelChanged();
    Q_EMIT phaseChanged();
    Q_EMIT sheetChanged();
    Q_EMIT setupChanged();
}

void ExamScreenModel::setShowSheet(bool shown)
{
    if (m_showSheet == shown)
        return;
    m_showSheet = shown;
    Q_EMIT showSheetChanged();
}

void ExamScreenModel::setShowSubmitConfirm(bool shown)
{
    if (m_showSubmitConfirm == shown)
        return;
    m_showSubmitConfirm = shown;
    Q_EMIT showSubmitConfirmChanged();
}

void ExamScreenModel::setExamSearch(const QString &text)
{
    if (m_examSearch == text)
        return;
    m_examSearch = text;
    Q_EMIT examSearchChanged();
}

// ---- start-up ---------------------------------------------------------------

void ExamScreenModel::appear()
{
    [[maybe_unused]] auto task = appearSteps();
}

QCoro::Task<void> ExamScreenModel::appearSteps()
{
    if (!m_model || !m_store)
        co_return;
    QPointer<ExamScreenModel> self(this);
    m_store->setLevel(m_model->selectedLevel());
    installFinish();
    auto reloading = reloadTasksAndHistory();
    co_await reloading;
    if (!self || !m_model)
        co_return;
    // A run under way, finished or failed stays as it is.
    if (m_store->phase().kind != ExamStore::Phase::Kind::setup)
        co_return;
    auto starting = m_store->start(m_model->api());
    co_await starting;
}

void ExamScreenModel::installFinish()
{
    // The result and the wrong-answer book are taken care of once per
    // submission inside the store's finish callback; the review logs go from
    // the same callback, so stepping into review and back queues nothing more.
    connectExamFinish(*m_store, m_model->examHistory(), m_model->wrongBook());
    const auto storeResult = m_store->onFinish();
    m_store->setOnFinish([storeResult, app = QPointer<AppModel>(m_model),
                          exam = QPointer<ExamStore>(m_store.get())](const ExamResult &result) {
        storeResult(result);
        if (exam && app)
            app->queueReviewLogs(exam::reviewLogs(exam->questions(), exam->answers()));
    });
}

QCoro::Task<void> ExamScreenModel::refreshHistory()
{
    if (!m_model || !m_store)
        co_return;
    QPointer<ExamScreenModel> self(this);
    auto reading = m_model->examHistory().recent(historyLength);
    QList<ExamResult> recent = co_await reading;
    if (!self || !m_model)
        co_return;
    // The level as it is once the list has come; both change together, so
    // a new result never shows beside the record from before it.
    auto best = m_model->examHistory().bestPercent(m_store->level());
    const std::optional<qint64> percent = co_await best;
    if (!self)
        co_return;
    m_history = std::move(recent);
    m_bestPercent = percent;
    Q_EMIT historyChanged();
}

// ---- change handlers --------------------------------------------------------

void ExamScreenModel::onAppLevelChanged()
{
    // Whatever runs is replaced, without a result, by an exam at the new
    // level: the run that goes leaves nothing behind (no answers counted on
    // the exam card while the new one is generated, or when it fails).
    m_store->reset();
    m_store->setLevel(m_model->selectedLevel());
    [[maybe_unused]] auto task = m_store->start(m_model->api());
}

void ExamScreenModel::onStoreLevelChanged()
{
    [[maybe_unused]] auto task = reloadTasksAndHistory();
}

QCoro::Task<void> ExamScreenModel::reloadTasksAndHistory()
{
    QPointer<ExamScreenModel> self(this);
    auto loading = m_store->loadTasks(m_model->api());
    co_await loading;
    if (!self || !m_model)
        co_return;
    auto refreshing = refreshHistory();
    co_await refreshing;
}

void ExamScreenModel::onPhaseChanged()
{
    Q_EMIT phaseChanged();
    Q_EMIT clockChanged();
    switch (m_store->phase().kind) {
    case ExamStore::Phase::Kind::setup: {
        [[maybe_unused]] auto task = refreshHistory();
        break;
    }
    case ExamStore::Phase::Kind::taking: {
        [[maybe_unused]] auto task = tickClock(QPointer<ExamScreenModel>(this), ++m_clockGeneration);
        break;
    }
    default:
        break;
    }
}

QCoro::Task<void> ExamScreenModel::tickClock(QPointer<ExamScreenModel> self, quint64 generation)
{
    Clock &clock = self->m_model->clock();
    // The clock stands still once the exam has left `taking` (review shows
    // the final time); a later run starts its own tick.
    while (true) {
        auto waiting = clock.sleep(clockTick, self);
        co_await waiting;
        if (!self || self->m_clockGeneration != generation || !self->m_store ||
            self->m_store->phase().kind != ExamStore::Phase::Kind::taking)
            co_return;
        Q_EMIT self->clockChanged();
    }
}

// ---- actions ----------------------------------------------------------------

void ExamScreenModel::answer(int option)
{
    if (m_store)
        m_store->answer(option);
}

void ExamScreenModel::jumpFromSheet(int index)
{
    if (m_store)
        m_store->goTo(index);
    setShowSheet(false);
}

void ExamScreenModel::submit()
{
    if (m_store)
        m_store->submit();
}

void ExamScreenModel::retakeWrong()
{
    if (m_store)
        m_store->retake(exam::wrongList(m_store->questions(), m_store->answers()));
}

void ExamScreenModel::reset()
{
    if (m_store)
        m_store->reset();
}

void ExamScreenModel::startExam()
{
    if (m_store && m_model) [[maybe_unused]]
        auto task = m_store->start(m_model->api());
}

void ExamScreenModel::chooseTask(const QString &task)
{
    if (m_store)
        m_store->setTaskFilter(task);
}

void ExamScreenModel::chooseMixed()
{
    if (m_store)
        m_store->setTaskFilter(std::nullopt);
}

void ExamScreenModel::startTask(const QString &task)
{
    // Each pick asks for its own exam; the store keeps only the latest reply.
    chooseTask(task);
    startExam();
}

void ExamScreenModel::startMixed()
{
    chooseMixed();
    startExam();
}

void ExamScreenModel::retakeBook()
{
    if (m_store && m_model)
        m_store->retake(m_model->wrongBook().questions(m_store->level()));
}

} // namespace tanviro
