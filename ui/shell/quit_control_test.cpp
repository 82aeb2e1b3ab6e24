// Quitting as the learner asks for it: at once when everything is saved;
// while the disk is full, written once more, then asked about in a window
// until the learner tries again with room, quits without saving, or stays.
#include "shell/quit_control.h"

#include "platform/files/file_problems.h"
#include "platform/testing/file_size_limit.h"
#include "state/app_model_test_support.h"
#include "state/file_notices.h"
#include "stores/study_test_support.h"

#include <QSignalSpy>

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::FileSizeLimit;
using testing::run;
using testing::waitUntil;
using testing::wordCard;

class QuitControlTest : public AppModelFixture
{
protected:
    QObject window; // where the learner is asked
    int windowsAskedFor = 0;

    std::unique_ptr<QuitControl> makeControl(AppModel &m)
    {
        return std::make_unique<QuitControl>(m, [this]() -> QObject * {
            ++windowsAskedFor;
            return &window;
        });
    }

    // Three reviews the full disk refuses.
    void gradeOnAFullDisk(AppModel &m)
    {
        const FileSizeLimit full(10);
        for (const char *key : {"1", "2", "3"})
            m.recordReview(wordCard(QString::fromLatin1(key), clock.now()), Rating::good);
        run(m.finishPendingWork());
        ASSERT_TRUE(waitUntil([&] { return !m.fileProblems().failedWrites().isEmpty(); }));
    }
};

TEST_F(QuitControlTest, WithEverythingSavedTheQuitAndTheLastCloseGoAtOnce)
{
    AppModel &m = makeModel();
    m.recordReview(wordCard(QStringLiteral("1"), clock.now()), Rating::good);
    run(m.finishPendingWork());
    auto control = makeControl(m);
    EXPECT_TRUE(control->lastCloseMayQuit());
    QSignalSpy quitting(control.get(), &QuitControl::quitting);
    control->requestQuit();
    EXPECT_EQ(quitting.count(), 1);
    EXPECT_EQ(windowsAskedFor, 0);
    control->requestQuit();
    EXPECT_EQ(quitting.count(), 1) << "one quit";
}

TEST_F(QuitControlTest, AFullDiskAsksWhatIsLostUntilTriedAgainWithRoom)
{
    AppModel &m = makeModel();
    gradeOnAFullDisk(m);
    auto control = makeControl(m);
    QSignalSpy quitting(control.get(), &QuitControl::quitting);
    {
        const FileSizeLimit stillFull(10);
        // The last window stays: the quit is decided by the question.
        EXPECT_FALSE(control->lastCloseMayQuit());
        ASSERT_TRUE(waitUntil([&] { return control->askingWindow() == &window; }));
        EXPECT_EQ(control->unsaved(),
                  QStringList{
                      QStringLiteral("3 reviews: File too large (%1)").arg(homeShortPath(paths.supportDir))});
        // Escape: the learner goes on working.
        control->stay();
        EXPECT_EQ(control->askingWindow(), nullptr);
        control->requestQuit();
        ASSERT_TRUE(waitUntil([&] { return control->askingWindow() == &window; }));
        // Trying again on a disk still full withdraws the question, writes
        // everything once more and, once that save has ended, asks again.
        QList<QObject *> asked;
        const QMetaObject::Connection watch = QObject::connect(
            control.get(), &QuitControl::askingChanged, [&] { asked.append(control->askingWindow()); });
        QSignalSpy saving(control.get(), &QuitControl::savingChanged);
        control->tryAgain();
        ASSERT_TRUE(waitUntil([&] { return saving.count() == 2; })) << "the save starts and ends";
        QObject::disconnect(watch);
        EXPECT_FALSE(control->saving());
        EXPECT_EQ(asked, (QList<QObject *>{nullptr, &window}));
        EXPECT_EQ(quitting.count(), 0);
    }
    control->tryAgain();
    ASSERT_TRUE(waitUntil([&] { return quitting.count() == 1; }));
    EXPECT_EQ(control->askingWindow(), nullptr);
    EXPECT_TRUE(m.fileProblems().failedWrites().isEmpty());
    EXPECT_TRUE(run(m.sync().unsavedReviews()).isEmpty());
    EXPECT_TRUE(control->lastCloseMayQuit());
}

TEST_F(QuitControlTest, QuitWithoutSavingQuitsWithTheDiskStillFull)
{
    AppModel &m = makeModel();
    gradeOnAFullDisk(m);
    auto control = makeControl(m);
    QSignalSpy quitting(control.get(), &QuitControl::quitting);
    const FileSizeLimit stillFull(10);
    control->requestQuit();
    ASSERT_TRUE(waitUntil([&] { return control->askingWindow() == &window; }));
    control->quitWithoutSaving();
    EXPECT_EQ(quitting.count(), 1);
    EXPECT_EQ(control->askingWindow(), nullptr);
}

} // namespace
} // namespace tanviro
