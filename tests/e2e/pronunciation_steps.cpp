/*
 * Presses the study card's pronounce button and follows the word into the pronunciation section,
 * then tries recording there. The word is taken from the session before the click, because it is
 * what the entry field is compared with afterwards. The recording step opens nothing itself and
 * needs that section on screen.
 */
#include "pronunciation_steps.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <QVariantMap>

namespace tanviro::e2e {

void pronounceStudyCard(ShellDriver &driver, const Learner &, const QString &)
{
    QObject *page = driver.waitForShown(QStringLiteral("page-study"));
    auto *store = page->property("store").value<QObject *>();
    if (!store)
        throw StepFailure("the study page has no session");
    const QVariantMap card = store->property("currentCard").toMap();
    const QString reading = card.value(QStringLiteral("reading")).toString();
    // The reading goes before the written form: a card with 本 and ほん expects ほん, and one without a
    // reading expects its expression.
    const QString word = reading.isEmpty() ? card.value(QStringLiteral("expression")).toString() : reading;
    if (word.isEmpty())
        throw StepFailure("no card is in front");

    // The card has two faces, one turned away; the button is pressed on the
    // face the learner sees.
    QQuickItem *button = nullptr;
    driver.waitUntil(
        [&] {
            // A face that is disabled or not fully opaque is passed over, so nothing is pressed on
            // the hidden side or during a fade. With neither face ready, the next check looks
            // again.
            for (const QString &faceName : {QStringLiteral("backFace"), QStringLiteral("frontFace")}) {
                auto *face = qobject_cast<QQuickItem *>(driver.find(faceName));
                if (!face || !face->isEnabled() || face->opacity() < 1)
                    continue;
                // This may leave a button that fails the test below; it is used only once the wait
                // has succeeded.
                button = face->findChild<QQuickItem *>(QStringLiteral("card-pronounce"));
                if (ShellDriver::shown(button) && button->isEnabled())
                    return true;
            }
            return false;
        },
        QStringLiteral("the card's pronounce button"));
    // Clicked by position, since both faces may hold a button of this name. A button 40 by 20 is
    // hit at its own (20, 10), mapped to the window's scene.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(driver.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());

    driver.waitForShown(QStringLiteral("page-pronunciation"));
    driver.waitForStillStack();
    driver.waitUntil([&] { return driver.text(QStringLiteral("pron-custom")) == word; },
                     QStringLiteral("\"%1\" in the entry field").arg(word));
    QTextStream(stdout) << "pronounce " << word << Qt::endl;
}

void pronunciationRecord(ShellDriver &driver, const Learner &, const QString &)
{
    driver.click(QStringLiteral("pron-record"));
    // The step passes only when the error line appears, so it suits a run where recording can't
    // start.
    driver.waitForShown(QStringLiteral("pron-error"));
    QTextStream(stdout) << "record says " << driver.text(QStringLiteral("pron-error")) << Qt::endl;
}

} // namespace tanviro::e2e
