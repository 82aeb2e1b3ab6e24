/*
 * Drives one kanji's detail page from lookup to redraw. The record is fetched through the
 * application's own API object, handed to a page pushed by a QML expression, and the page's stroke
 * model is then watched through two runs. A step that cannot go on throws StepFailure, so the line
 * printed at the end means both runs finished.
 */
#include "kanji_steps.h"

#include "api/api_error.h"
#include "api/tanviro_api.h"
#include "entry/app_shell.h"
#include "kanji/kanji_detail_model.h"
#include "kanji/stroke_order_model.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// The first kanji record the service has for `ch`; none when it has none or
// the request fails (the error is kept for the message).
QCoro::Task<std::optional<KanjiDTO>> lookUp(TanviroAPI &api, QString ch, QString &error)
{
    try {
        auto searching = api.searchKanji(ch, std::nullopt, 5);
        const std::vector<KanjiDTO> found = co_await searching;
        for (const KanjiDTO &kanji : found) {
            // A result for another kanji is passed over, so a search that finds only other records
            // ends as no record at all.
            if (kanji.ch == ch)
                co_return kanji;
        }
    } catch (const APIError &failure) {
        error = failure.errorDescription();
    }
    co_return std::nullopt;
}

StrokeOrderModel *diagramOf(ShellDriver &driver)
{
    QObject *diagram = driver.waitForShown(QStringLiteral("strokeOrderDiagram"));
    auto *model = qobject_cast<StrokeOrderModel *>(diagram->property("model").value<QObject *>());
    if (!model)
        throw StepFailure("the stroke-order diagram has no model");
    return model;
}

void awaitDrawn(ShellDriver &driver, StrokeOrderModel *strokes, const QString &what)
{
    // Waits for loading and drawing both to be over. A failed load ends the wait too, so the
    // status check below reports it at once instead of a timeout.
    driver.waitUntil(
        [&] { return strokes->status() != StrokeOrderModel::Status::Loading && !strokes->running(); }, what);
    if (strokes->status() != StrokeOrderModel::Status::Ready)
        throw StepFailure("the page says \"No stroke diagram.\"");
}

} // namespace

void kanjiDetail(ShellDriver &driver, const Learner &, const QString &argument)
{
    QString error;
    // The task keeps a reference to error, which therefore has to outlive it; waitFor turns the
    // event loop until the task is done.
    auto looking = lookUp(driver.shell().model().api(), argument, error);
    const std::optional<KanjiDTO> kanji = QCoro::waitFor(looking);
    if (!kanji)
        throw StepFailure(
            QStringLiteral("the service has no kanji \"%1\" %2").arg(argument, error).toStdString());

    // No screen hosts the page yet: it goes onto the window's screen stack
    // as a host pushes it.
    QObject *stack = driver.waitForShown(QStringLiteral("detailStack"));
    // Parented to the stack, so the component outlives this step while its page stays up.
    auto *page =
        new QQmlComponent(&driver.shell().engine(),
                          QUrl(QStringLiteral("qrc:/qt/qml/Tanviro/Components/KanjiDetailPage.qml")), stack);
    // A child of the stack's own context: the expression sees the stack's names plus these two,
    // and the stack's context gains nothing.
    QQmlContext context(qmlContext(stack));
    context.setContextProperty(QStringLiteral("kanjiPage"), page);
    context.setContextProperty(QStringLiteral("kanjiRecord"), KanjiDetailModel::valueOf(*kanji));
    QQmlExpression push(&context, stack, QStringLiteral("push(kanjiPage, { kanji: kanjiRecord })"));
    push.evaluate();
    // A QML error does not throw from evaluate(); it has to be asked for.
    if (push.hasError())
        throw StepFailure(push.error().toString().toStdString());

    StrokeOrderModel *strokes = diagramOf(driver);
    awaitDrawn(driver, strokes, QStringLiteral("the diagram's first run"));
    driver.scrollTo(QStringLiteral("kanji-stroke-replay"));
    // A busy machine may run the whole redraw between two looks: the run is
    // seen as it starts.
    bool started = false;
    const QMetaObject::Connection watching =
        QObject::connect(strokes, &StrokeOrderModel::runningChanged, strokes,
                         [&] { started = started || strokes->running(); });
    driver.click(QStringLiteral("kanji-stroke-replay"));
    driver.waitUntil([&] { return started; }, QStringLiteral("Redraw to start a run"));
    QObject::disconnect(watching);
    // Safe to ask only after started is true: before that, the finished first run would satisfy
    // this wait.
    awaitDrawn(driver, strokes, QStringLiteral("the redrawn diagram"));
    QObject *detailPage = driver.waitForShown(QStringLiteral("kanjiDetailPage"));
    QTextStream(stdout) << "kanji " << argument << " strokes " << strokes->rowCount() << " redrawn "
                        << detailPage->property("replay").toInt() << Qt::endl;
}

} // namespace tanviro::e2e
