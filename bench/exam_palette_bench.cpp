// One answer on the answer sheet with the inline question palette on screen,
// for a retake of 30 and of 300 questions: the answer through the screen's
// model and the real exam, up to the next frame drawn in an offscreen window
// (software scene graph). Only the answered cell changes in the palette, so
// the two sizes should cost about the same; the "cells" counter reports how
// many palette cells each answer redrew.
#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "exam/exam_palette_model.h"
#include "exam/exam_screen_model.h"
#include "images/card_image_cache.h"
#include "offscreen_quick.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "shell/app_model_qml.h"
#include "state/app_model.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tanviro;

QList<ExamQuestionDTO> retakeQuestions(std::int64_t count)
{
    QList<ExamQuestionDTO> questions;
    for (std::int64_t i = 1; i <= count; ++i) {
        ExamQuestionDTO q;
        q.id = i;
        q.level = QStringLiteral("N5");
        q.task = QStringLiteral("vocab");
        q.taskLabel = QStringLiteral("Từ vựng");
        q.question = QStringLiteral("問題 %1").arg(i);
        q.options = {QStringLiteral("でんしゃ"), QStringLiteral("でんき"), QStringLiteral("でんわ"),
                     QStringLiteral("てんしゃ")};
        q.correctAnswer = 1;
        q.explanationVi = QStringLiteral("Giải thích %1").arg(i);
        questions.append(q);
    }
    return questions;
}

// The answer sheet in an offscreen window over a model on a temporary folder,
// with a retake of `count` questions under way.
struct SheetWindow
{
    explicit SheetWindow(std::int64_t count) : questions(retakeQuestions(count))
    {
        api = std::make_unique<TanviroAPI>(fake.url());
        model = std::make_unique<AppModel>(AppModel::Environment{AppPaths::under(dir.path()), settings, clock,
                                                                 vault, std::nullopt, api.get(), nullptr,
                                                                 QString()});
        AppModelForeign::setInstance(model.get());
        screen.setModel(model.get());
        QObject::connect(screen.palette(), &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &first, const QModelIndex &last) {
                             redrawnCells += last.row() - first.row() + 1;
                         });
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        images.install(engine);
        view = std::make_unique<QQuickView>(&engine, nullptr);
        view->resize(1000, 800);
        restart();
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tanviro\nExamTakingPage {}", QUrl());
        page.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("screen"), QVariant::fromValue(&screen)}})));
        if (!page)
            qFatal("%s", qPrintable(component.errorString()));
        page->setParentItem(view->contentItem());
        page->setSize(view->size());
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            qFatal("the answer sheet's window never showed");
        view->grabWindow();
    }

    void restart() { screen.store()->retake(questions); }

    QTemporaryDir dir;
    InMemorySettingsStore settings;
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    InMemorySessionVault vault;
    testing::FakeService fake;
    QList<ExamQuestionDTO> questions;
    std::unique_ptr<TanviroAPI> api;
    std::unique_ptr<AppModel> model;
    ExamScreenModel screen;
    std::int64_t redrawnCells = 0;
    CardImageCache images;
    QQmlEngine engine;
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<QQuickItem> page;
};

void BM_ExamPaletteAnswer(benchmark::State &state)
{
    bench::prepareQuick();
    SheetWindow sheet(state.range(0));
    ExamStore &store = *sheet.screen.store();
    std::int64_t answers = 0;
    std::int64_t answerCells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A practice answer stays: each answer goes to a new question.
        if (store.answeredCount() == store.questionTotal())
            sheet.restart();
        store.goTo(store.answeredCount());
        sheet.view->grabWindow();
        const std::int64_t before = sheet.redrawnCells;
        state.ResumeTiming();
        sheet.screen.answer(0);
        const QImage frame = sheet.view->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        if (sheet.redrawnCells == before) {
            // A skipped run must not touch the timer again.
            state.SkipWithError("the answer changed no cell");
            break;
        }
        answerCells += sheet.redrawnCells - before;
        ++answers;
    }
    state.counters["cells"] =
        answers > 0 ? static_cast<double>(answerCells) / static_cast<double>(answers) : 0;
}
BENCHMARK(BM_ExamPaletteAnswer)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
