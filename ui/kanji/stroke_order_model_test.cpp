/*
 * Checks the stroke-order model in two ways. StrokeOrderModelTest loads documents over HTTP from a
 * fake server with canned answers and looks at the request, the resulting status and the single
 * fetch. StrokeRunTest and the StrokeRun tests hand the bytes to showDocument instead, move a
 * manual clock and call frame themselves. Their expected times follow from the run's rule: stroke
 * k starts at (k + 1) × 380 ms and takes 320 ms, and a run over n strokes ends at (n + 1) × 380
 * ms.
 */
#include "kanji/stroke_order_model.h"

#include "kanji/kanji_detail_model.h"
#include "state/app_model_test_support.h"
#include "study/card_speaker.h"

#include <QSignalSpy>

namespace tanviro {
namespace {

using namespace std::chrono_literals;
using testing::AppModelFixture;
using testing::CannedReply;
using testing::dropped;
using testing::reply;
using testing::userOf;
using testing::waitUntil;

// KanjiDetailModel takes a speaker in its constructor; this one plays nothing and drops the
// sequence-end callback it is given.
struct SilentSpeaker final : CardSpeaker
{
    void speak(const QString &, float) override {}
    void speakSequence(const QStringList &, float, bool) override {}
    void stop() override {}
    void installOnSequenceEnd(std::function<void()>) override {}
};

// The bytes E6 97 A5 are 日 in UTF-8. The text is compared with the raw path of the request, so it
// has to stay percent-encoded.
const QByteArray sunPath = "/assets/kanji/%E6%97%A5.svg";

// Four strokes, as the stand-in draws 日 from its medians.
const QByteArray fourStrokes =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 109 109"><g stroke="#000" stroke-width="3">)"
    R"(<path fill="none" d="M 20 20 L 20 90"/><path fill="none" d="M 20 20 L 90 20 L 90 90"/>)"
    R"(<path fill="none" d="M 20 55 L 90 55"/><path fill="none" d="M 20 90 L 90 90"/></g></svg>)";

class StrokeOrderModelTest : public AppModelFixture
{
protected:
    KanjiDTO sun() const
    {
        KanjiDTO kanji;
        kanji.ch = QStringLiteral("日");
        kanji.level = QStringLiteral("N5");
        return kanji;
    }

    // The diagram's address as the detail page makes it.
    QUrl diagramUrl()
    {
        // Dereferences the fixture's model, so makeModel has to run before this is called.
        KanjiDetailModel detail(*model, speaker);
        detail.setKanji(sun());
        return detail.strokeUrl();
    }

    // A model that has loaded `body` (or failed to).
    std::unique_ptr<StrokeOrderModel> loaded(CannedReply answer)
    {
        // The answer is registered before setUrl, because setUrl starts the fetch.
        fake.answer("GET", sunPath, std::move(answer));
        auto strokes = std::make_unique<StrokeOrderModel>(clock);
        strokes->setFrameSize(QSizeF(320, 378.2));
        strokes->setUrl(diagramUrl());
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // with a result cannot do.
        EXPECT_TRUE(waitUntil([&] { return strokes->status() != StrokeOrderModel::Status::Loading; }));
        return strokes;
    }

    SilentSpeaker speaker;
};

TEST_F(StrokeOrderModelTest, FetchesTheDocumentWithoutTheServicesHeadersOrToken)
{
    makeModel(userOf(QStringLiteral("an@example.vn")));
    // Without a session token the missing authorization header below would prove nothing.
    ASSERT_TRUE(model->api().sessionToken());
    const auto strokes = loaded(reply(200, fourStrokes));

    EXPECT_EQ(strokes->status(), StrokeOrderModel::Status::Ready);
    EXPECT_EQ(strokes->rowCount(), 4);
    const testing::RecordedRequest &request = fake.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.rawPath, sunPath);
    EXPECT_FALSE(request.hasHeader("x-tanviro-client"));
    EXPECT_FALSE(request.hasHeader("authorization"));
    EXPECT_EQ(diagramUrl().adjusted(QUrl::RemovePath), fake.url(QString()));
}

TEST_F(StrokeOrderModelTest, FailuresSayThereIsNoDiagram)
{
    makeModel(userOf(QStringLiteral("an@example.vn")));
    struct Case
    {
        const char *name;
        CannedReply answer;
    };
    // The 404 carries a readable drawing, so its status alone has to fail it. The last body is the
    // same drawing followed by 1,048,576 spaces, which XML allows after the root element, so only
    // its size can fail it.
    const QList<Case> cases{
        {"404", reply(404, fourStrokes)},
        {"500", reply(500, "oops")},
        {"an HTML body", reply(200, "<!DOCTYPE html><html><body><p>Not here</body></html>")},
        {"a dropped connection", dropped()},
        {"too large", reply(200, fourStrokes + QByteArray(1024 * 1024, ' '))},
    };
    for (const Case &c : cases) {
        const auto strokes = loaded(c.answer);
        EXPECT_EQ(strokes->status(), StrokeOrderModel::Status::Failed) << c.name;
        EXPECT_EQ(strokes->rowCount(), 0) << c.name;
        EXPECT_FALSE(strokes->running()) << c.name;
        // From -1 to 1 replayDecision answers true; it is the Failed status that keeps the run
        // from starting.
        strokes->setReplayToken(1);
        EXPECT_FALSE(strokes->running()) << c.name << ": a replay changes nothing";
    }
}

TEST_F(StrokeOrderModelTest, LoadsOnceFromTheFirstAddress)
{
    makeModel();
    const auto strokes = loaded(reply(200, fourStrokes));
    // Drops the first load's request from the record, so that an entry found later means another
    // fetch.
    fake.clear();
    strokes->setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/other.svg")));
    testing::settle(30);
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_EQ(strokes->url(), diagramUrl());
}

// Runs the model without a network. SetUp starts the run and the clock stands still until at()
// moves it, so times count from the run's first instant.
class StrokeRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        strokes.setFrameSize(QSizeF(320, 378.2));
        strokes.showDocument(fourStrokes);
        ASSERT_EQ(strokes.status(), StrokeOrderModel::Status::Ready);
    }

    // Takes the time since SetUp, not a step: at(540) after at(379) advances the clock by 161 ms.
    // Calls therefore go in ascending order.
    void at(int ms)
    {
        clock.advance(std::chrono::milliseconds(ms) - elapsed);
        elapsed = std::chrono::milliseconds(ms);
        strokes.frame();
    }

    QList<double> progress() const
    {
        QList<double> all;
        for (int i = 0; i < strokes.rowCount(); ++i)
            all.append(strokes.progress(i));
        return all;
    }

    QList<QPolygonF> drawn(int row) const
    {
        return strokes.data(strokes.index(row), StrokeOrderModel::PathsRole).value<QList<QPolygonF>>();
    }

    // Declared before the model, which keeps a reference to it, so the clock is also destroyed
    // after the model.
    ManualClock clock{testing::kModelNow};
    std::chrono::milliseconds elapsed{0};
    StrokeOrderModel strokes{clock};
};

TEST_F(StrokeRunTest, DrawsStrokeByStrokeAndStopsAskingForFrames)
{
    EXPECT_TRUE(strokes.running());
    // One millisecond before the first stroke starts at 380 ms.
    at(379);
    EXPECT_EQ(progress(), QList<double>({0, 0, 0, 0}));
    EXPECT_TRUE(drawn(0).isEmpty());
    // Halfway through the first stroke: (540 − 380) / 320 = 0.5, which the ease curve turns into
    // about 0.802.
    at(540);
    EXPECT_NEAR(strokes.progress(0), 0.802, 0.002);
    // The first stroke runs from (20, 20) to (20, 90) in the document: 80 % of it is drawn.
    const QList<QPolygonF> part = drawn(0);
    ASSERT_EQ(part.size(), 1);
    // The 109-unit square is scaled to the frame's width by 320 / 109 and centred in its height,
    // (378.2 − 320) / 2 = 29.1, so the expected y is about 252.6.
    EXPECT_NEAR(part[0].last().y(), (20 + 0.802 * 70) * 320 / 109 + 29.1, 1);
    // The last stroke starts at 4 × 380 = 1520 ms and is complete at 1840 ms; the run itself lasts
    // until 5 × 380 = 1900 ms.
    at(1840);
    EXPECT_EQ(progress(), QList<double>({1, 1, 1, 1}));
    EXPECT_TRUE(strokes.running());
    at(1899);
    EXPECT_TRUE(strokes.running());
    at(1900);
    EXPECT_FALSE(strokes.running());
}

TEST_F(StrokeRunTest, AReplayMidRunHidesEveryStrokeAndStartsAgain)
{
    // The first stroke was complete at 700 ms and the second, begun at 760 ms, is partly drawn;
    // the other two have not started. Hiding them therefore changes two rows, the two signals
    // counted below.
    at(1000);
    EXPECT_EQ(strokes.progress(0), 1);
    strokes.setReplayToken(0); // the page's starting token: recorded only
    EXPECT_EQ(strokes.progress(0), 1);
    QSignalSpy changed(&strokes, &QAbstractItemModel::dataChanged);
    strokes.setReplayToken(1);
    EXPECT_EQ(progress(), QList<double>({0, 0, 0, 0}));
    EXPECT_EQ(changed.size(), 2) << "the drawn strokes hide, the others stay as they are";
    // The new run began at 1000 ms, so this is 379 ms into it, and 1380 + 320 is where its first
    // stroke is complete.
    at(1379);
    EXPECT_EQ(strokes.progress(0), 0);
    at(1380 + 320);
    EXPECT_EQ(strokes.progress(0), 1);
    strokes.setReplayToken(1);
    EXPECT_EQ(strokes.progress(0), 1) << "an unchanged token never replays";
}

TEST(StrokeRun, AReplayBeforeTheDocumentDoesNothingAndTheLoadRunsOnce)
{
    ManualClock clock{testing::kModelNow};
    StrokeOrderModel strokes{clock};
    // Token 2 would restart a ready diagram; while the status is Loading it is only recorded, and
    // showDocument starts the one run.
    strokes.setReplayToken(2);
    EXPECT_FALSE(strokes.running());
    strokes.showDocument(fourStrokes);
    EXPECT_TRUE(strokes.running());
    EXPECT_EQ(strokes.replayToken(), 2);
}

TEST(StrokeRun, ADocumentWithoutStrokesEndsItsRunAfterOneInterval)
{
    ManualClock clock{testing::kModelNow};
    StrokeOrderModel strokes{clock};
    // The path has a fill and no stroke, so it yields no row. The run still lasts (0 + 1) × 380
    // ms, hence the checks at 379 and 380 ms.
    strokes.showDocument(
        R"(<svg xmlns="http://www.w3.org/2000/svg"><path fill="#000" d="M0 0 L9 9"/></svg>)");
    EXPECT_EQ(strokes.rowCount(), 0);
    clock.advance(379ms);
    strokes.frame();
    EXPECT_TRUE(strokes.running());
    clock.advance(1ms);
    strokes.frame();
    EXPECT_FALSE(strokes.running());
}

} // namespace
} // namespace tanviro
