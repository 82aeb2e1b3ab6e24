/*
 * Runs WriterModel against a fake HTTP service and a hand-moved clock, and checks what it shows
 * after list loads, pen strokes, sample playback and word picks. A test first registers the list
 * and stroke replies, then calls the model, then waits for a phase or count, because replies
 * arrive asynchronously. Held replies let a test choose the order in which answers land. The small
 * builders above the fixture turn kanji records, lessons and stroke heights into reply bodies, and
 * the fixture's helpers start a kanji, draw along its medians and move time on.
 */
#include "course/course_test_support.h"
#include "state/app_model_test_support.h"
#include "writing/kanji_stroke_store.h"
#include "writing/writer_model.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;
using namespace std::chrono_literals;

namespace {

const QByteArray searchPath = "/api/v1/kanji/search";
// Canvas points per stroke data unit, for a canvas 308 points wide: a median point at x = 500 is
// drawn at about 150.4. The same factor goes to penUp, so the drawn points and the medians can be
// compared at one scale.
constexpr double canvasScale = 308.0 / 1024;

// The character is percent-encoded as UTF-8 so that the path matches the one in the request: 一
// becomes %E4%B8%80.json.
QByteArray strokePath(const QString &ch)
{
    return "/npm/hanzi-writer-data-jp@0/" + QUrl::toPercentEncoding(ch) + ".json";
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value. A file that fails
// to open is reported by name, and the test goes on with empty bytes.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(TANVIRO_STROKE_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A stroke file of horizontal strokes from left to right, one per height
// (in the file's y-up units), with or without medians.
QByteArray horizontalStrokes(std::initializer_list<int> heights, bool medians = true)
{
    nlohmann::json outlines = nlohmann::json::array();
    nlohmann::json lines = nlohmann::json::array();
    for (int y : heights) {
        // The outline is a box 40 units high around the stroke's height: y = 700 gives edges at
        // 720 and 680.
        outlines.push_back(
            QStringLiteral("M100,%1 L900,%1 L900,%2 L100,%2 Z").arg(y + 20).arg(y - 20).toStdString());
        // The median has five points 200 units apart, listed from left to right; that order is the
        // writing direction that draw() follows or reverses.
        lines.push_back({{100, y}, {300, y}, {500, y}, {700, y}, {900, y}});
    }
    // Without medians the key stays in the file with an empty array, while the outlines still give
    // the number of strokes.
    return QByteArray::fromStdString(
        nlohmann::json{{"strokes", outlines}, {"medians", medians ? lines : nlohmann::json::array()}}.dump());
}
const QByteArray twoStrokes = horizontalStrokes({700, 300});
const QByteArray fiveStrokes = horizontalStrokes({800, 650, 500, 350, 200});

// Builds a level N5 record. With no words given, relatedWords stays unset instead of holding an
// empty list.
KanjiDTO record(const QString &ch, const QStringList &hanViet = {}, const QStringList &radicals = {},
                std::vector<RelatedWordDTO> words = {})
{
    KanjiDTO dto;
    dto.ch = ch;
    dto.level = QStringLiteral("N5");
    dto.hanViet = hanViet;
    dto.radicals = radicals;
    if (!words.empty())
        dto.relatedWords = std::move(words);
    return dto;
}

// Each record is written by its own toJson, so the reply's field names come from the DTO and not
// from the tests.
QByteArray recordsJson(const std::vector<KanjiDTO> &records)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const KanjiDTO &dto : records)
        array.push_back(dto.toJson());
    return QByteArray::fromStdString(array.dump());
}

// Takes the support code's workspace for lesson 3 with the given number of words, appends the
// kanji and writes it out again. The words stay in the lesson, so a test can check that they are
// left out of the writer's list.
QByteArray lessonJson(const QStringList &kanji, int words)
{
    LessonWorkspaceDTO lesson =
        LessonWorkspaceDTO::fromJson(nlohmann::json::parse(workspaceJson(3, words).toStdString()));
    for (const QString &ch : kanji) {
        LessonKanjiItemDTO item;
        item.ch = ch;
        // The reading is made from the character, so a test can predict it: 本 reads 本-hv.
        item.hv = ch + QStringLiteral("-hv");
        item.meaning = QStringLiteral("nghĩa");
        lesson.kanji.push_back(item);
    }
    return QByteArray::fromStdString(nlohmann::json(lesson.toJson()).dump());
}

// Picks the kanji searches out of the recorded requests, in order. The pair holds the first query
// item's value and the whole raw query, so the search text must stay the first item in the
// request.
QList<QPair<QString, QString>> searchQueries(const FakeService &fake)
{
    QList<QPair<QString, QString>> queries;
    for (const RecordedRequest &request : fake.requests()) {
        if (request.rawPath == searchPath)
            queries.append({request.query.value(0).second, QString::fromUtf8(request.rawQuery)});
    }
    return queries;
}

// Adds a stroke store and a writer to the application model fixture. The base SetUp must run
// first, since the writer is built from its model and clock.
class WriterModelTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        // Drops the requests recorded so far, so the tests' request checks start from the writer's
        // own traffic.
        fake.clear();
        // Stroke files are fetched from the same fake service as the API, so both kinds of request
        // show up in one record.
        strokes = std::make_unique<KanjiStrokeStore>(fake.url(QString()), 2s);
        writer = std::make_unique<WriterModel>(*model, *strokes, clock);
    }
    void TearDown() override
    {
        // Torn down in the reverse order of creation: the writer was built on the store, and both
        // on what the base fixture owns.
        writer.reset();
        strokes.reset();
        AppModelFixture::TearDown();
    }

    // With hold set, the reply waits at the service until a test releases it, which keeps the
    // kanji loading for as long as needed.
    void strokesOf(const QString &ch, const QByteArray &file, bool hold = false)
    {
        fake.answer("GET", strokePath(ch), reply(200, file, hold));
    }
    // Starts the kanji and waits until its strokes are in.
    void startAndWait(const QString &ch)
    {
        run(writer->start(writing::WriterKanji{ch, {}, std::nullopt}));
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_EQ(writer->phase(), WriterModel::Practicing) << ch.toStdString();
    }
    // Draws along the next stroke's median (or back along it), in the
    // practice pane's canvas.
    void draw(int stroke, bool reversed = false)
    {
        // This is a copy, so reversing it leaves the model's stroke data as it was. An index past
        // the last median gives an empty list, which the ASSERT below catches before first() is
        // reached.
        QList<QPointF> median = writer->strokeData()->medians.value(stroke);
        if (reversed)
            std::reverse(median.begin(), median.end());
        ASSERT_FALSE(median.isEmpty());
        writer->penDown(median.first() * canvasScale);
        for (qsizetype i = 1; i < median.size(); ++i) {
            const QPointF from = median.at(i - 1), to = median.at(i);
            // Adds four evenly spaced points per segment. From x = 100 to 300 these are 150, 200,
            // 250 and 300 before scaling, so a five-point median is drawn with 1 + 4 × 4 = 17
            // points.
            for (int step = 1; step <= 4; ++step)
                writer->penMove((from + (to - from) * step / 4.0) * canvasScale);
        }
        writer->penUp(canvasScale);
    }

    // Moves the clock on in small steps, so a sleep started on waking
    // counts from its own moment.
    void elapse(std::chrono::milliseconds total)
    {
        while (total > 0ms) {
            // The last step takes what is left: 499 ms is nine steps of 50 and one of 49.
            const auto step = std::min(total, std::chrono::milliseconds(50));
            clock.advance(step);
            total -= step;
        }
    }

    std::unique_ptr<KanjiStrokeStore> strokes;
    std::unique_ptr<WriterModel> writer;
};

// The reply holds 一 twice with different readings. The list and the grid keep both entries, while
// the records keep the first.
TEST_F(WriterModelTest, TheLevelListStartsItsFirstKanjiOnceAndKeepsRepeats)
{
    fake.answerJson("GET", searchPath,
                    recordsJson({record(QStringLiteral("一"), {QStringLiteral("nhất")}),
                                 record(QStringLiteral("学"), {QStringLiteral("học")}),
                                 record(QStringLiteral("一"), {QStringLiteral("other")})}));
    strokesOf(QStringLiteral("一"), fixture("一.json"));
    writer->appear();
    ASSERT_TRUE(waitUntil([&] { return writer->phase() == WriterModel::Practicing; }));
    // A single search is expected: the list already brought the record of 一, so starting it needs
    // no look-up. The limit is levelListLimit.
    EXPECT_EQ(searchQueries(fake), (QList<QPair<QString, QString>>{{QString(), "q=&limit=60&level=N5"}}));
    EXPECT_EQ(writer->listCount(), 3);
    EXPECT_EQ(writer->tiles()->count(), 3);
    EXPECT_EQ(writer->records().find(QStringLiteral("一"))->hanViet, QStringList{QStringLiteral("nhất")});
    EXPECT_EQ(writer->currentCh(), QStringLiteral("一"));
    EXPECT_EQ(writer->strokeBadge(), QStringLiteral("Stroke 1/1"));
    EXPECT_EQ(writer->headerReadings(), QStringLiteral("NHẤT"));

    strokesOf(QStringLiteral("学"), fixture("学.json"));
    writer->pickTile(1);
    // The phase changes within the call itself, before the stroke reply can be handled.
    EXPECT_EQ(writer->phase(), WriterModel::Loading);
    ASSERT_TRUE(waitUntil([&] { return writer->phase() == WriterModel::Practicing; }));
    EXPECT_EQ(writer->strokeData()->strokeCount, 8);
    fake.clear();
    run(writer->loadList());
    EXPECT_EQ(writer->currentCh(), QStringLiteral("学")) << "a second load starts nothing";
    // The one request is the list; a restart would have added a stroke request.
    EXPECT_EQ(fake.requests().size(), 1);
}

// The lesson also has two words, which must not appear in the list. Its kanji carry no stroke
// count, hence the nullopt in the expected entries.
TEST_F(WriterModelTest, ALessonListsItsKanjiCardsAndStartsNone)
{
    const QByteArray lesson = "/api/v1/courses/jlpt-n5/lessons/3";
    fake.answerJson("GET", lesson, lessonJson({QStringLiteral("本"), QStringLiteral("木")}, 2));
    writer->pickLesson(3);
    ASSERT_TRUE(waitUntil([&] { return writer->listCount() > 0; }));
    ASSERT_EQ(writer->kanjiList(),
              (QList<writing::WriterKanji>{{QStringLiteral("本"), {QStringLiteral("本-hv")}, std::nullopt},
                                           {QStringLiteral("木"), {QStringLiteral("木-hv")}, std::nullopt}}));
    EXPECT_FALSE(writer->hasCurrent());
    EXPECT_EQ(writer->phase(), WriterModel::Picking);
    EXPECT_TRUE(writer->listError().isEmpty());

    // The same lesson now answers with words alone, so the reload must empty the list and explain
    // why.
    fake.answerJson("GET", lesson, lessonJson({}, 2));
    run(writer->loadList());
    EXPECT_EQ(writer->listCount(), 0);
    EXPECT_EQ(writer->listError(), QStringLiteral("This lesson has no kanji to practice."));
}

// No stroke file is registered for 山, so its fetch fails. The character stays current although
// there is nothing to practise.
TEST_F(WriterModelTest, AKanjiWithoutStrokesGoesBackToPickingUntilTheNextLoad)
{
    run(writer->start(writing::WriterKanji{QStringLiteral("山"), {}, 3}));
    EXPECT_EQ(writer->phase(), WriterModel::Picking);
    EXPECT_EQ(writer->currentCh(), QStringLiteral("山"));
    EXPECT_FALSE(writer->hasData());
    EXPECT_EQ(writer->listError(), QStringLiteral("No stroke data for 山"));
    // The entry's own count is shown, even with no stroke data.
    EXPECT_EQ(writer->headerStrokes(), 3);
    // Without data the total falls back to 1, so the badge reads min(0 + 1, 1) of 1.
    EXPECT_EQ(writer->strokeBadge(), QStringLiteral("Stroke 1/1"));

    fake.answerJson("GET", searchPath, R"({"detail":"down"})", 500);
    run(writer->loadList());
    EXPECT_FALSE(writer->listError().contains(QStringLiteral("山"))) << "the load says its own failure";
    EXPECT_FALSE(writer->listError().isEmpty());
}

// The search for 学 also returns 学校, and first. Only a record whose character equals the started
// one may be stored.
TEST_F(WriterModelTest, AStartedKanjiWithoutARecordIsLookedUpExactly)
{
    strokesOf(QStringLiteral("学"), fixture("学.json"));
    fake.answerJson(
        "GET", searchPath,
        recordsJson({record(QStringLiteral("学校")), record(QStringLiteral("学"), {QStringLiteral("học")})}));
    startAndWait(QStringLiteral("学"));
    ASSERT_TRUE(waitUntil([&] { return writer->records().find(QStringLiteral("学")); }));
    EXPECT_EQ(searchQueries(fake).value(0).first, QStringLiteral("学"));
    // The end of the raw query is compared because the search text before it is percent-encoded.
    // The limit is detailsLookupLimit.
    EXPECT_TRUE(searchQueries(fake).value(0).second.endsWith("&limit=30&level=N5"));
    EXPECT_EQ(writer->records().inOrder().size(), 1) << "only the exact record";
    EXPECT_EQ(writer->headerStrokes(), 8) << "no count of its own: the stroke data's";

    fake.clear();
    fake.answerJson("GET", searchPath, R"({"detail":"down"})", 500);
    strokesOf(QStringLiteral("一"), fixture("一.json"));
    startAndWait(QStringLiteral("一"));
    // The two requests are the stroke file and the look-up. Settling afterwards gives the failed
    // look-up time to do harm before the checks that nothing happened.
    ASSERT_TRUE(fake.waitForRequests(2));
    settle();
    EXPECT_FALSE(writer->records().find(QStringLiteral("一")));
    EXPECT_TRUE(writer->listError().isEmpty()) << "a failed look-up is not shown";
}

// Holds an older reply back, lets a newer call finish, then releases the older one. This is done
// once for start and once for loadList.
TEST_F(WriterModelTest, OnlyTheLatestStartAndLoadWrite)
{
    strokesOf(QStringLiteral("学"), fixture("学.json"), true);
    strokesOf(QStringLiteral("一"), fixture("一.json"));
    // The unfinished task is kept so that it can be run to its end after the newer start has won.
    auto first = writer->start(writing::WriterKanji{QStringLiteral("学"), {}, std::nullopt});
    ASSERT_TRUE(fake.waitForHeld(1));
    run(writer->start(writing::WriterKanji{QStringLiteral("一"), {}, std::nullopt}));
    // 学 has 8 strokes and 一 has 1, so the count tells whose data is in place.
    ASSERT_EQ(writer->strokeData()->strokeCount, 1);
    fake.releaseNext();
    run(std::move(first));
    EXPECT_EQ(writer->currentCh(), QStringLiteral("一"));
    EXPECT_EQ(writer->strokeData()->strokeCount, 1) << "the older kanji's strokes came last and were dropped";
    EXPECT_EQ(writer->phase(), WriterModel::Practicing);

    fake.answer("GET", searchPath, reply(200, recordsJson({record(QStringLiteral("日"))}), true));
    auto level = writer->loadList();
    ASSERT_TRUE(fake.waitForHeld(1));
    fake.answerJson("GET", "/api/v1/courses/jlpt-n5/lessons/3", lessonJson({QStringLiteral("本")}, 1));
    writer->pickLesson(3);
    // The lesson has one kanji, so a count of 1 means that its list has arrived while the level
    // list is still held.
    ASSERT_TRUE(waitUntil([&] { return writer->listCount() == 1; }));
    fake.releaseAll(); // the level list, and the look-up of 一 should it be held too
    run(std::move(level));
    EXPECT_EQ(writer->kanjiList().first().ch, QStringLiteral("本"))
        << "the level list came last and was dropped";
}

// Takes a two-stroke kanji through a right stroke, a backward one, a click and a cancelled one,
// then finishes it with two errors.
TEST_F(WriterModelTest, StrokesAreJudgedAgainstTheScaledMedians)
{
    strokesOf(QStringLiteral("二"), twoStrokes);
    startAndWait(QStringLiteral("二"));
    draw(0);
    EXPECT_EQ(writer->strokeIndex(), 1);
    EXPECT_EQ(writer->errors(), 0);
    EXPECT_TRUE(writer->userPoints().isEmpty());

    // The right line drawn from right to left is an error, and the same stroke is asked for again.
    draw(1, true);
    EXPECT_EQ(writer->strokeIndex(), 1);
    EXPECT_EQ(writer->errors(), 1);
    EXPECT_TRUE(writer->flashWrong());
    EXPECT_TRUE(writer->showHint());
    // The two advances find the exact end of the flash: still on at 299 ms, off at 300.
    clock.advance(299ms);
    EXPECT_TRUE(writer->flashWrong());
    clock.advance(1ms);
    EXPECT_FALSE(writer->flashWrong());
    EXPECT_TRUE(writer->showHint()) << "the hint stays on";

    writer->penDown({10, 10});
    writer->penUp(canvasScale);
    EXPECT_EQ(writer->errors(), 2) << "a click is a one-point stroke";
    writer->penDown({10, 10});
    writer->penMove({20, 20});
    writer->penCancel();
    writer->penUp(canvasScale);
    EXPECT_EQ(writer->errors(), 2) << "a cancelled stroke is not judged";
    EXPECT_TRUE(writer->userPoints().isEmpty());

    // The last stroke moves the index to 2, past the end, and the badge caps it: min(2 + 1, 2) =
    // 2. Two errors still earn two stars.
    draw(1);
    EXPECT_EQ(writer->phase(), WriterModel::Done);
    EXPECT_EQ(writer->strokeBadge(), QStringLiteral("Stroke 2/2"));
    EXPECT_EQ(writer->stars(), 2);
    writer->penDown({10, 10});
    EXPECT_TRUE(writer->userPoints().isEmpty()) << "nothing is recorded once done";
    writer->penUp(canvasScale);
    EXPECT_EQ(writer->errors(), 2);
}

// Covers three states in which pen input must change neither the stroke index nor the error count.
TEST_F(WriterModelTest, StrokesAreIgnoredWhileLoadingOrPlayingAndWithoutMedians)
{
    strokesOf(QStringLiteral("二"), twoStrokes, true);
    auto starting = writer->start(writing::WriterKanji{QStringLiteral("二"), {}, std::nullopt});
    ASSERT_TRUE(fake.waitForHeld(1));
    writer->penDown({10, 10});
    EXPECT_TRUE(writer->userPoints().isEmpty()) << "loading";
    writer->penUp(canvasScale);
    fake.releaseNext();
    run(std::move(starting));

    writer->animateStrokes();
    ASSERT_TRUE(writer->animating());
    // The stroke follows the median correctly, so an unchanged index shows that playback blocked
    // it and not a bad drawing.
    draw(0);
    EXPECT_EQ(writer->strokeIndex(), 0) << "a sample";
    EXPECT_EQ(writer->errors(), 0);

    strokesOf(QStringLiteral("三"), horizontalStrokes({700, 500, 300}, false));
    startAndWait(QStringLiteral("三"));
    // The count comes from the outlines, so it is 3 although the file has no medians.
    EXPECT_EQ(writer->strokeData()->strokeCount, 3);
    writer->penDown({30, 30});
    writer->penMove({200, 30});
    writer->penUp(canvasScale);
    EXPECT_EQ(writer->strokeIndex(), 0) << "no medians: nothing is judged";
    EXPECT_EQ(writer->errors(), 0);
}

// With five strokes, progress rises by one every 450 ms and reaches 5 at 2,250 ms. It then stays
// there for another 950 ms before the sample ends, which makes 3,200 ms.
TEST_F(WriterModelTest, TheSampleStepsThroughTheStrokesAndEndsWithRewrite)
{
    strokesOf(QStringLiteral("五"), fiveStrokes);
    startAndWait(QStringLiteral("五"));
    writer->animateStrokes();
    QList<double> seen{writer->animProgress()};
    for (int step = 1; step <= 5; ++step) {
        elapse(450ms);
        seen.append(writer->animProgress());
    }
    EXPECT_EQ(seen, (QList<double>{0, 1, 2, 3, 4, 5}));
    // Pressed at 2,250 ms. Had this restarted the sample, progress would have gone back to 0 and
    // the end would have moved.
    writer->animateStrokes(); // a second press starts nothing
    elapse(450ms);
    EXPECT_TRUE(writer->animating());
    EXPECT_EQ(writer->animProgress(), 5);
    elapse(499ms);
    EXPECT_TRUE(writer->animating());
    elapse(1ms); // 3,200 ms in all
    EXPECT_FALSE(writer->animating());
    EXPECT_EQ(writer->animProgress(), 0);

    writer->animateStrokes();
    elapse(900ms);
    EXPECT_EQ(writer->animProgress(), 2);
    // Stops the sample 900 ms in, leaving a wake-up of the old run that could fall into the new
    // one, 3,200 - 900 = 2,300 ms later.
    writer->reset();
    EXPECT_FALSE(writer->animating());
    writer->animateStrokes();
    elapse(2300ms); // the first sample would end here
    EXPECT_TRUE(writer->animating()) << "the ended sample does not cut the new one short";
    EXPECT_EQ(writer->animProgress(), 5);
    // 2,300 + 900 = 3,200 ms, the full length counted from the second start.
    elapse(900ms);
    EXPECT_FALSE(writer->animating());
}

// 食 has three related words: one with kana between two kanji, one all in kana and one of a single
// kanji. 飲 shares its radical, which makes it the one related kanji.
TEST_F(WriterModelTest, AWordIsWrittenCharacterByCharacter)
{
    const RelatedWordDTO food{QStringLiteral("食べ物"), QStringLiteral("たべもの"), std::nullopt,
                              QStringLiteral("đồ ăn"), std::nullopt};
    const RelatedWordDTO kana{QStringLiteral("たべる"), QStringLiteral("たべる"), std::nullopt,
                              QStringLiteral("ăn"), std::nullopt};
    const RelatedWordDTO meal{QStringLiteral("食"), QStringLiteral("しょく"), std::nullopt,
                              QStringLiteral("bữa"), std::nullopt};
    fake.answerJson(
        "GET", searchPath,
        recordsJson({record(QStringLiteral("食"), {QStringLiteral("thực")}, {QStringLiteral("食")},
                            {food, kana, meal}),
                     record(QStringLiteral("飲"), {QStringLiteral("ẩm")}, {QStringLiteral("食")})}));
    for (const char *ch : {"食", "物", "飲"})
        strokesOf(QString::fromUtf8(ch), twoStrokes);
    writer->appear();
    ASSERT_TRUE(waitUntil([&] { return writer->phase() == WriterModel::Practicing; }));
    ASSERT_EQ(writer->relatedWordItems().size(), 3);
    ASSERT_EQ(writer->relatedKanjiItems().size(), 1);

    writer->pickWord(1);
    EXPECT_TRUE(writer->wordChain().isEmpty()) << "a word without kanji starts nothing";

    writer->pickWord(0);
    // The kana べ is left out of the chain, so a word of three characters has two steps.
    EXPECT_EQ(writer->wordChain(), (QStringList{QStringLiteral("食"), QStringLiteral("物")}));
    EXPECT_EQ(writer->wordProgress(), QStringLiteral("· 食べ物 · たべもの 1/2"));
    EXPECT_EQ(writer->nextChar(), QStringLiteral("物"));
    writer->nextInWord();
    EXPECT_EQ(writer->currentCh(), QStringLiteral("物")) << "the character shown at the tap";
    EXPECT_EQ(writer->wordChainIndex(), 1);
    EXPECT_TRUE(writer->nextChar().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return writer->phase() == WriterModel::Practicing; }));

    writer->pickTile(0);
    EXPECT_TRUE(writer->wordChain().isEmpty()) << "a tile ends the word";
    EXPECT_TRUE(writer->wordProgress().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return writer->phase() == WriterModel::Practicing; }));

    // A word of one kanji still counts as a chain, with progress 1/1 and no next character.
    writer->pickWord(2);
    EXPECT_EQ(writer->wordProgress(), QStringLiteral("· 食 · しょく 1/1"));
    EXPECT_TRUE(writer->nextChar().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return writer->phase() == WriterModel::Practicing; }));
    writer->pickRelated(0);
    EXPECT_EQ(writer->currentCh(), QStringLiteral("飲"));
    EXPECT_TRUE(writer->wordChain().isEmpty()) << "a related kanji ends the word";
}

} // namespace
