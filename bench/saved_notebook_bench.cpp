// The saved notebook's list over the real store with 1k, 10k and 40k items of
// the three kinds: a chip change (to one kind and back to all), the list's
// update after a note edit (the store's write of both files, then the model's
// comparison of its rows, which must change one row and reset nothing), and,
// with the Saved page on screen, a pull that brings a sixth of the notebook
// anew, one item after every five it holds: the longest time the GUI thread is
// kept is the whole merge (the store writes its files whole, as every change
// does), of which the list's update is printed on its own.
#include "offscreen_quick.h"
#include "scaled_model.h"
#include "silent_speaker.h"

#include "images/card_image_cache.h"
#include "saved/saved_notebook_model.h"
#include "shell/app_model_qml.h"
#include "stores/saved_items_store.h"
#include "study/study_session_host.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace tanviro;

namespace {

// `n` items, a third of each kind, each saved a second after the previous one.
std::vector<SavedItemDTO> savedNotebookItems(int n, const QDateTime &start)
{
    static const QString kinds[] = {QStringLiteral("vocab"), QStringLiteral("kanji"),
                                    QStringLiteral("grammar")};
    std::vector<SavedItemDTO> records;
    records.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QString kind = kinds[i % 3];
        const QString key = QString::number(i);
        records.push_back(SavedItemDTO{
            kind + QLatin1Char(':') + key, kind, key, QStringLiteral("食べる%1").arg(i),
            QStringLiteral("たべる"), QStringLiteral("ăn, dùng bữa"), QStringLiteral("N5"),
            i % 4 == 0 ? std::optional<QString>(QStringLiteral("ghi chú")) : std::nullopt, start.addSecs(i)});
    }
    return records;
}

struct SavedNotebookWorld
{
    explicit SavedNotebookWorld(int items) : scaled(1000)
    {
        scaled.model->savedItems().merge(savedNotebookItems(items, scaled.clock.now().addDays(-30)));
        notebook.setApp(scaled.model.get());
        QObject::connect(&notebook, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&notebook, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             changedRows += to.row() - from.row() + 1;
                         });
    }

    bench::ScaledModel scaled;
    SavedNotebookModel notebook;
    int resets = 0;
    int changedRows = 0;
};

void BM_SavedNotebookChip(benchmark::State &state)
{
    SavedNotebookWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.notebook.setChip(1);
        world.notebook.setChip(0);
        benchmark::DoNotOptimize(world.notebook.detailItem());
    }
    if (world.notebook.rowCount() != state.range(0))
        state.SkipWithError("the notebook does not show every item");
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SavedNotebookChip)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_SavedNotebookNoteEdit(benchmark::State &state)
{
    SavedNotebookWorld world(static_cast<int>(state.range(0)));
    SavedItemsStore &store = world.scaled.model->savedItems();
    const QString id = world.notebook.shown().at(world.notebook.rowCount() / 2).id();
    const QString notes[] = {QStringLiteral("một"), QStringLiteral("hai")};
    int edits = 0;
    world.changedRows = 0;
    for (auto _ : state) {
        store.setNote(id, notes[edits % 2]);
        ++edits;
    }
    if (world.resets != 0 || world.changedRows != edits)
        state.SkipWithError("a note edit changed more than its row");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SavedNotebookNoteEdit)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The Saved page in an offscreen window over a notebook of the items of
// `held` (every item but each sixth).
struct SavedWindow
{
    SavedWindow(const std::vector<SavedItemDTO> &held) : scaled(1000)
    {
        SavedItemsStore &store = scaled.model->savedItems();
        store.merge(held);
        // The list's update runs between these two: the store calls its
        // handlers in the order they were connected.
        QObject::connect(&store, &SavedItemsStore::itemsChanged, [this] { listUpdate.start(); });
        AppModelForeign::setInstance(scaled.model.get());
        StudySessionHost::setEnvironment({scaled.model.get(), &speaker, &scaled.clock, nullptr, {}, &images});
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        images.install(engine);
        view = std::make_unique<QQuickView>(&engine, nullptr);
        view->resize(1100, 760);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tanviro\nSavedItemsPage {}", QUrl());
        page.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!page)
            qFatal("%s", qPrintable(component.errorString()));
        page->setParentItem(view->contentItem());
        page->setSize(view->size());
        notebook = qobject_cast<SavedNotebookModel *>(page->property("notebook").value<QObject *>());
        QObject::connect(&store, &SavedItemsStore::itemsChanged,
                         [this] { listUpdateMs = static_cast<double>(listUpdate.nsecsElapsed()) / 1e6; });
        view->show();
        view->grabWindow();
    }
    ~SavedWindow()
    {
        // As the page goes in the application: later, from the event loop.
        page.release()->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StudySessionHost::setEnvironment({});
    }

    bench::ScaledModel scaled;
    bench::SilentSpeaker speaker;
    CardImageCache images;
    QQmlEngine engine;
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<QQuickItem> page;
    SavedNotebookModel *notebook = nullptr;
    QElapsedTimer listUpdate;
    double listUpdateMs = 0; // the list's last update
};

void BM_SavedNotebookPullWithThePageShown(benchmark::State &state)
{
    bench::prepareQuick();
    const int total = static_cast<int>(state.range(0));
    std::vector<SavedItemDTO> held;
    std::vector<SavedItemDTO> pulled;
    for (SavedItemDTO &item : savedNotebookItems(total, QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC)))
        (std::stoi(item.key.toStdString()) % 6 == 0 ? pulled : held).push_back(std::move(item));
    double longestMergeMs = 0;
    double longestListMs = 0;
    int insertRuns = 0;
    int resets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<SavedWindow>(held);
        SavedItemsStore &store = window->scaled.model->savedItems();
        QObject::connect(window->notebook, &QAbstractItemModel::rowsInserted, [&] { ++insertRuns; });
        QObject::connect(window->notebook, &QAbstractItemModel::modelReset, [&] { ++resets; });
        QElapsedTimer merge;
        state.ResumeTiming();
        merge.start();
        store.merge(pulled);
        const double mergeMs = static_cast<double>(merge.nsecsElapsed()) / 1e6;
        const QImage frame = window->view->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        longestMergeMs = std::max(longestMergeMs, mergeMs);
        longestListMs = std::max(longestListMs, window->listUpdateMs);
        const bool complete = window->notebook->rowCount() == total;
        window.reset();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the list does not show every item");
            break;
        }
    }
    if (resets != 0)
        state.SkipWithError("the pull reset the list");
    state.counters["gui_blocked_max_ms"] = longestMergeMs;
    state.counters["list_update_max_ms"] = longestListMs;
    state.counters["insert_runs"] = static_cast<double>(insertRuns) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SavedNotebookPullWithThePageShown)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
