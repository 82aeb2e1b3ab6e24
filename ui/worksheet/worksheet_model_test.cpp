/*
 * Drives a WorksheetModel through its public calls against a fake HTTP service and checks the
 * list, pages, error and exported file that result. Each test first sets the answers the service
 * gives, then starts a load by load(), a lesson or a level, and waits for `loading` to fall before
 * it reads the sheet. Replies that are held and released by hand fix the order in which
 * overlapping or chained requests end. The recorded requests show which source was asked, and in
 * what order.
 */
#include "records/courses.h"
#include "state/app_model_test_support.h"
#include "worksheet/worksheet_model.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

const QByteArray searchPath = "/api/v1/kanji/search";
const QByteArray lessonPath = "/api/v1/courses/jlpt-n5/lessons/3";

// Goes through KanjiDTO::toJson(), so the reply has the shape the DTO itself writes. Each reading
// is "âm " plus the character, which makes it unique: a filter on "âm 二" can match one kanji only.
QByteArray kanjiListJson(const QStringList &characters, const QString &level = QStringLiteral("N5"))
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString &ch : characters) {
        KanjiDTO kanji;
        kanji.ch = ch;
        kanji.level = level;
        kanji.hanViet = {QStringLiteral("âm ") + ch};
        kanji.meaningsVi = {QStringLiteral("nghĩa ") + ch};
        list.push_back(kanji.toJson());
    }
    return QByteArray::fromStdString(list.dump());
}

// Fills each field with a distinct value, so that the comparison with toKanjiDTO() notices one
// that is lost or swapped on the way.
LessonKanjiItemDTO lessonKanji(const QString &ch)
{
    LessonKanjiItemDTO item;
    item.ch = ch;
    item.hv = QStringLiteral("hưu");
    item.on = QStringLiteral("キュウ");
    item.kun = QStringLiteral("やす.む");
    item.strokes = 6;
    item.meaning = QStringLiteral("nghỉ");
    return item;
}

QByteArray lessonJson(const std::vector<LessonKanjiItemDTO> &kanji)
{
    LessonWorkspaceDTO lesson;
    lesson.courseId = QStringLiteral("jlpt-n5");
    lesson.lessonNo = 3;
    lesson.title = QStringLiteral("Bài 3");
    lesson.kanji = kanji;
    return QByteArray::fromStdString(lesson.toJson().dump());
}

// Reads the loaded list, not the filtered one, so a search query does not change the result.
QStringList sheetCharacters(const WorksheetModel &sheet)
{
    QStringList list;
    for (const KanjiDTO &kanji : sheet.kanjis())
        list.append(kanji.ch);
    return list;
}

// The '?' is added even when the query is empty, which is why the expected lesson request is
// written as lessonPath + '?'.
QStringList requested(const FakeService &fake)
{
    QStringList list;
    for (const RecordedRequest &request : fake.requests())
        list.append(QString::fromUtf8(request.rawPath + '?' + request.rawQuery));
    return list;
}

class WorksheetModelTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the app model, then the sheet that needs it. The
        // clear() comes last so that requested() lists only what the test itself causes.
        AppModelFixture::SetUp();
        makeModel();
        sheet.setApp(model.get());
        fake.clear();
    }

    // The wait relies on `loading` being true once load() has returned; otherwise it would end at
    // once on the previous load's state. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void loadNow()
    {
        sheet.load();
        ASSERT_TRUE(waitUntil([&] { return !sheet.loading(); }));
    }

    WorksheetModel sheet;
};

// The exact request list also proves that a lesson with kanji is enough: no level search follows
// it.
TEST_F(WorksheetModelTest, ALessonWithKanjiGivesItsKanjiAtTheLevel)
{
    fake.answerJson("GET", lessonPath, lessonJson({lessonKanji(QStringLiteral("休"))}));
    sheet.pickLesson(3);
    ASSERT_TRUE(waitUntil([&] { return !sheet.loading(); }));
    ASSERT_EQ(sheet.kanjis().size(), 1u);
    EXPECT_EQ(sheet.kanjis().front(), lessonKanji(QStringLiteral("休")).toKanjiDTO(QStringLiteral("N5")));
    EXPECT_EQ(requested(fake), QStringList{QString::fromUtf8(lessonPath + '?')});
    EXPECT_EQ(sheet.lessonNo(), 3);
    EXPECT_TRUE(sheet.errorText().isEmpty());
}

TEST_F(WorksheetModelTest, AnEmptyOrFailedLessonGivesTheLevelsKanjiUnderTheLessonsButton)
{
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"no kanji", [&] { fake.answerJson("GET", lessonPath, lessonJson({})); }},
        {"failed", [&] { fake.answerJson("GET", lessonPath, R"({"detail":"gone"})", 500); }},
    };
    for (const auto &[name, serveLesson] : cases) {
        SCOPED_TRACE(name);
        // Back to the whole level before each case, so that picking lesson 3 is a real change in
        // the second round too. The wait lets that load end before clear(), so its request is not
        // counted among the expected two.
        sheet.clearLesson();
        ASSERT_TRUE(waitUntil([&] { return !sheet.loading(); }));
        fake.clear();
        serveLesson();
        fake.answerJson("GET", searchPath, kanjiListJson({"日", "本"}));
        sheet.pickLesson(3);
        ASSERT_TRUE(waitUntil([&] { return !sheet.loading(); }));
        EXPECT_EQ(sheetCharacters(sheet), (QStringList{"日", "本"}));
        EXPECT_EQ(requested(fake),
                  (QStringList{QString::fromUtf8(lessonPath + '?'),
                               QStringLiteral("/api/v1/kanji/search?q=&limit=50&level=N5")}));
        EXPECT_EQ(sheet.lessonNo(), 3) << "the button still reads Lesson 3";
        EXPECT_TRUE(sheet.errorText().isEmpty()) << "a failed lesson is not reported";
    }
}

TEST_F(WorksheetModelTest, AnEmptyLevelIsAskedAgainWithoutALevel)
{
    // The empty reply is held so that the answer can be exchanged while the first request is still
    // open. Once released, the first request still gets "[]", and the follow-up without a level
    // gets the N4 kanji.
    fake.answer("GET", searchPath, reply(200, "[]", true));
    sheet.load();
    ASSERT_TRUE(fake.waitForHeld(1));
    fake.answerJson("GET", searchPath, kanjiListJson({"雨"}, QStringLiteral("N4")));
    fake.releaseNext();
    ASSERT_TRUE(waitUntil([&] { return !sheet.loading(); }));
    EXPECT_EQ(requested(fake), (QStringList{QStringLiteral("/api/v1/kanji/search?q=&limit=50&level=N5"),
                                            QStringLiteral("/api/v1/kanji/search?q=&limit=50")}));
    EXPECT_EQ(sheetCharacters(sheet), QStringList{"雨"});
}

// Three loads in a row: one that fills the list, one that fails with 503 and must leave "日" in
// place, and one that succeeds and must replace both the list and the error.
TEST_F(WorksheetModelTest, AFailedSearchSaysWhyAndKeepsTheList)
{
    fake.answerJson("GET", searchPath, kanjiListJson({"日"}));
    loadNow();
    fake.answerJson("GET", searchPath, R"({"detail":"down"})", 503);
    loadNow();
    EXPECT_FALSE(sheet.errorText().isEmpty());
    EXPECT_TRUE(sheet.errorText().contains(QStringLiteral("503"))) << sheet.errorText().toStdString();
    EXPECT_EQ(sheetCharacters(sheet), QStringList{"日"});

    fake.answerJson("GET", searchPath, kanjiListJson({"本"}));
    loadNow();
    EXPECT_TRUE(sheet.errorText().isEmpty()) << "Try again clears the failure";
    EXPECT_EQ(sheetCharacters(sheet), QStringList{"本"});
}

// Runs both orders of arrival, since a model that simply keeps the last reply would pass when the
// newer one ends last.
TEST_F(WorksheetModelTest, OnlyTheNewestOfTwoOverlappingLoadsWritesTheList)
{
    for (const bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst ? "newest ends first" : "oldest ends first");
        fake.clear();
        fake.answer("GET", searchPath, reply(200, kanjiListJson({"旧"}), true));
        sheet.load();
        ASSERT_TRUE(fake.waitForHeld(1));
        fake.answer("GET", searchPath, reply(200, kanjiListJson({"新"}), true));
        // Picks a level other than the current one, so that each round really changes it and
        // thereby starts the second load: N5 to N4 in the first round, N4 to N3 in the second.
        model->selectLevel(model->selectedLevel() == QLatin1String("N4") ? QStringLiteral("N3")
                                                                         : QStringLiteral("N4"));
        ASSERT_TRUE(fake.waitForHeld(2));
        if (newestFirst) {
            // Releases the newer reply first; the older one then arrives when `loading` is already
            // false and must not overwrite "新".
            fake.releaseLast();
            ASSERT_TRUE(waitUntil([&] { return !sheet.loading(); }));
            fake.releaseNext();
        } else {
            fake.releaseNext();
            // Nothing signals that a reply was ignored, so the test gives the older one time to
            // arrive before it checks that the load still runs.
            settle(100);
            EXPECT_TRUE(sheet.loading()) << "the older reply does not end the newer load";
            fake.releaseNext();
            ASSERT_TRUE(waitUntil([&] { return !sheet.loading(); }));
        }
        settle(100);
        EXPECT_EQ(sheetCharacters(sheet), QStringList{"新"});
    }
}

TEST_F(WorksheetModelTest, PagingClampsAndKeepsTheFileWhileFilterLevelAndLessonForgetIt)
{
    // Eleven kanji at five a page give pages of 5, 5 and 1, so the last index is 2 and the last
    // page holds a single kanji.
    const QStringList eleven{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "百"};
    fake.answerJson("GET", searchPath, kanjiListJson(eleven));
    loadNow();
    ASSERT_EQ(sheet.pageCount(), 3);
    EXPECT_FALSE(sheet.hasPrevious());
    sheet.previousPage();
    EXPECT_EQ(sheet.page(), 0);
    sheet.nextPage();
    sheet.nextPage();
    sheet.nextPage();
    EXPECT_EQ(sheet.page(), 2) << "next stops at the last page";
    EXPECT_FALSE(sheet.hasNext());
    EXPECT_EQ(sheet.pageKanjis().size(), 1);
    sheet.setPage(7);
    EXPECT_EQ(sheet.page(), 2) << "no row for a page beyond the list";

    // Looks at the result straight after exportPdf(), without a wait, so the export has to be
    // finished when the call returns.
    const auto exported = [&] {
        sheet.exportPdf();
        return !sheet.pdfUrl().isEmpty() && QFileInfo::exists(sheet.pdfUrl().toLocalFile());
    };
    ASSERT_TRUE(exported());
    EXPECT_EQ(sheet.pdfUrl().fileName(), QStringLiteral("tanviro-luyenviet-N5.pdf"));
    sheet.previousPage();
    sheet.setPage(0);
    EXPECT_FALSE(sheet.pdfUrl().isEmpty()) << "paging keeps the file";

    sheet.setSearchQuery(QStringLiteral("âm 二"));
    EXPECT_TRUE(sheet.pdfUrl().isEmpty()) << "typing forgets the file";
    EXPECT_EQ(sheet.page(), 0);
    EXPECT_EQ(sheet.filteredCount(), 1);
    EXPECT_EQ(sheet.kanjiCount(), 11) << "the loaded list stays";

    // The order matters: the first case leaves lesson 2 set, which gives the second one a lesson
    // to clear.
    const std::pair<const char *, std::function<void()>> resets[] = {
        {"a lesson", [&] { sheet.pickLesson(2); }},
        {"clearing the lesson", [&] { sheet.clearLesson(); }},
        {"the level", [&] { model->selectLevel(QStringLiteral("N4")); }},
    };
    for (const auto &[name, reset] : resets) {
        SCOPED_TRACE(name);
        // The reset of the round before started a load of its own; it has to end before the
        // answers and the list are set up again.
        ASSERT_TRUE(waitUntil([&] { return !sheet.loading(); }));
        // With "âm 二" still in the filter there would be one page only, and nextPage() below could
        // not leave page 0.
        sheet.setSearchQuery(QString());
        fake.answerJson("GET", searchPath, kanjiListJson(eleven));
        loadNow();
        // Leaves page 0 first, so that finding page 0 after the reset proves that the reset went
        // back.
        sheet.nextPage();
        ASSERT_TRUE(exported());
        reset();
        EXPECT_TRUE(sheet.pdfUrl().isEmpty());
        EXPECT_EQ(sheet.page(), 0);
    }
    EXPECT_EQ(sheet.lessonNo(), 0) << "the level's change clears the lesson";
}

// An empty list still has one page, an empty one, so the page count alone cannot tell that there
// is nothing to export. The missing folder shows that the export stops before it touches the disk.
TEST_F(WorksheetModelTest, NothingLoadedExportsNothing)
{
    fake.answerJson("GET", searchPath, "[]");
    loadNow();
    ASSERT_EQ(sheet.kanjiCount(), 0);
    EXPECT_EQ(sheet.pageCount(), 1);
    sheet.exportPdf();
    EXPECT_TRUE(sheet.pdfUrl().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(paths.cacheDir).filePath(QStringLiteral("worksheets"))));
}

} // namespace
