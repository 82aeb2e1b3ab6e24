// The exported file read back with poppler-utils (pdfinfo, pdfimages,
// pdffonts, pdftotext, pdftoppm) and the preview drawn beside its raster.
#include "state/app_model_test_support.h"
#include "worksheet/worksheet_model.h"
#include "worksheet/worksheet_pdf.h"
#include "worksheet/worksheet_preview.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sys/resource.h>
#include <unistd.h>

using namespace tanviro;
using namespace tanviro::testing;
using namespace tanviro::worksheet;

namespace {

// SetUp and the level test both register their answer under this path, so whichever load runs last
// gets the kanji registered last.
const QByteArray pdfSearchPath = "/api/v1/kanji/search";

// Builds the body of a search answer from real KanjiDTO records, so it has the shape that the
// records themselves write. Every kanji takes the same level and the same two readings, and
// readingLine turns those into the "NHẬT, NHỰT" that the text check looks for.
QByteArray pdfKanjiJson(const QStringList &characters)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString &ch : characters) {
        KanjiDTO kanji;
        kanji.ch = ch;
        kanji.level = QStringLiteral("N5");
        kanji.hanViet = {QStringLiteral("nhật"), QStringLiteral("nhựt")};
        list.push_back(kanji.toJson());
    }
    return QByteArray::fromStdString(list.dump());
}

// A poppler-utils program's standard output; fails the test when it cannot run.
QString poppler(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait gives false both when the program cannot start and when it runs past 60 seconds.
    // The exit status is looked at before the exit code, because the code means something only
    // after a normal exit.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // A failure that does not stop the test, since the ASSERT macros cannot be used in a
        // function that returns a value. The caller goes on with empty text.
        ADD_FAILURE() << program.toStdString() << " failed (is poppler-utils installed?): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages at 72 dots per inch, one image per page.
QList<QImage> rasterPages(const QString &pdf, const QString &folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    // At 72 dots per inch one point becomes one pixel. A page of 794 × 1123 points therefore gives
    // an image of that size, and the layout's rectangles can be used as pixel positions without
    // scaling.
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), pdf, prefix});
    // pdftoppm ends each name with the page number, padded to one width, so the order by name is
    // the page order. Files left in the folder by an earlier run would be counted too, so each
    // test should raster into it once.
    QStringList files = QDir(folder).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    QList<QImage> pages;
    for (const QString &file : files)
        pages.append(QImage(QDir(folder).filePath(file)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

// Darkness of one pixel, from 0 for white to 255 for black; a grey of 200 gives 55. The position
// must lie inside the image.
int inkAt(const QImage &image, int x, int y)
{
    return 255 - qGray(image.pixel(x, y));
}

// The ink found in the rectangle (in page units, image offset by `origin`):
// the darkest and how many pixels hold any, leaving out a band of `crossBand`
// around the centre lines (the guide cross) when it is set.
struct Ink
{
    // The highest inkAt value met, which tells black print from grey.
    int darkest = 0;
    // Counts the pixels darker than inkIn's noise limit, not every pixel that differs from white.
    int pixels = 0;
};

// The default band of -1 turns the cross exclusion off; 0 would already leave out the two centre
// lines themselves.
Ink inkIn(const QImage &image, const QRectF &rect, QPoint origin = {}, int crossBand = -1)
{
    Ink ink;
    // The rectangle grows to whole pixels and then loses 3 on every side, so that the cell's
    // border is not taken for its content. A side from 10.4 to 60.2 covers pixels 10 to 60 and is
    // searched from 13 to 57.
    const QRect area = rect.toAlignedRect().adjusted(3, 3, -3, -3).translated(origin);
    const QPoint centre = rect.center().toPoint() + origin;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Skips whole columns and rows through the centre, not just the crossing. A band of 2
            // leaves out five columns and five rows, and with them any part of a kanji drawn
            // there.
            if (crossBand >= 0 &&
                (std::abs(x - centre.x()) <= crossBand || std::abs(y - centre.y()) <= crossBand))
                continue;
            const int value = inkAt(image, x, y);
            ink.darkest = std::max(ink.darkest, value);
            // Values up to 12, which are greys of 243 and lighter, count as white, so a trace of
            // smoothing does not make an empty cell look used.
            if (value > 12)
                ++ink.pixels;
        }
    }
    return ink;
}

// The tops of the ink clusters met going down the info cells' column
// (page units) below the header: one per printed row, at its top border.
QList<int> rowTops(const QImage &image, QPoint origin = {})
{
    // Row 0 of a one-row page gives the column to search and the height to start from, 8 above its
    // top.
    const QRectF cells = infoCellRect(rowRect(0, 1));
    QList<int> tops;
    // Starts as if after a long blank stretch, so the first ink met opens a row wherever it lies.
    int blank = 1000;
    for (int y = int(cells.top()) - 8; y < int(pageHeight) - 10; ++y) {
        int ink = 0;
        // The darkest pixel across the cell's width, with one more on either side, decides for the
        // whole line. A single dark pixel is enough to keep the line inked.
        for (int x = int(cells.left()) - 1; x <= int(cells.right()) + 1; ++x)
            ink = std::max(ink, inkAt(image, x + origin.x(), y + origin.y()));
        if (ink > 40) {
            // A new row needs more than 20 blank lines before it. After ink ending at 150, ink at
            // 161 still belongs to the same row, while ink at 181 starts the next one.
            if (blank > 20)
                tops.append(y);
            blank = 0;
        } else {
            ++blank;
        }
    }
    return tops;
}

// The left ends of the cells' top borders met going right along the row
// whose top is `top` (page units): one per cell.
QList<int> cellLefts(const QImage &image, int top, QPoint origin = {})
{
    QList<int> lefts;
    int blank = 1000;
    for (int x = 10; x < int(pageWidth) - 10; ++x) {
        int ink = 0;
        // Takes the darkest of five pixels around `top`, so a border that falls a pixel or two off
        // is still found.
        for (int y = top - 2; y <= top + 2; ++y)
            ink = std::max(ink, inkAt(image, x + origin.x(), y + origin.y()));
        // Both limits are lower than in rowTops: fainter lines count as ink here, and a gap of 7
        // blank pixels is enough to separate two cells.
        if (ink > 25) {
            if (blank > 6)
                lefts.append(x);
            blank = 0;
        } else {
            ++blank;
        }
    }
    return lefts;
}

// Gives every test a sheet with six kanji loaded, one more than a page holds, so that an export
// has a full page and a page with a single row. Exports go below the fixture's cache folder, while
// copies and rasters go to `scratch`.
class WorksheetPdfTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        sheet.setApp(model.get());
        // The answer has to be in place before the load starts. A failed ASSERT further down keeps
        // the test's body from running on a half-filled sheet.
        fake.answerJson("GET", pdfSearchPath, pdfKanjiJson({"日", "本", "学", "生", "人", "大"}));
        run(sheet.startLoad());
        ASSERT_EQ(sheet.kanjiCount(), 6);
        ASSERT_TRUE(scratch.isValid());
    }

    // Reads the address straight after the call, so it relies on the export being finished when
    // exportPdf returns. The path is empty when the sheet holds no exported file.
    QString exported()
    {
        sheet.exportPdf();
        return sheet.pdfUrl().toLocalFile();
    }

    WorksheetModel sheet;
    // Removed with all its content when the test object goes away.
    QTemporaryDir scratch;
};

// Asks poppler about the file instead of looking into its bytes, so each check covers what a
// reader of the PDF would find.
TEST_F(WorksheetPdfTest, SixKanjiMakeTwoVectorPagesOfThePageBoxInAPrivateFolder)
{
    const QString pdf = exported();
    ASSERT_FALSE(pdf.isEmpty());
    const QFileInfo folder(QFileInfo(pdf).absolutePath());
    EXPECT_EQ(folder.absoluteFilePath(), QDir(paths.cacheDir).filePath(QStringLiteral("worksheets")));
    // Picks out the six group and other bits; with mode 0700 none of them is set and the result is
    // empty.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions())
        << "only its owner enters the folder";

    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+794 x 1123 pts"))))
        << info.toStdString();
    const QStringList images =
        poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
    // pdfimages prints two header lines even when it finds nothing, so exactly two lines mean that
    // no part of the page was stored as a picture.
    EXPECT_EQ(images.size(), 2) << "the header lines only: " << images.join(u'\n').toStdString();
    const QString fonts = poppler(QStringLiteral("pdffonts"), {pdf});
    // Looked for inside the text because an embedded subset's name carries a prefix before the
    // font's own name.
    EXPECT_TRUE(fonts.contains(QStringLiteral("NotoSerifCJKjp"))) << fonts.toStdString();
    // The "-" sends the text to standard output, where poppler() collects it.
    const QString text = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("N5 Writing Worksheet"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 / 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 / 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NHẬT, NHỰT"))) << text.toStdString();
}

TEST_F(WorksheetPdfTest, EachRowTracesThreeCellsAndLeavesFiveWithTheCrossOnly)
{
    const QList<QImage> pages = rasterPages(exported(), scratch.path());
    ASSERT_EQ(pages.size(), 2);
    // Six kanji at five to a page.
    const int rowsPerPage[] = {5, 1};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p + 1);
        const QImage &page = pages.at(p);
        ASSERT_EQ(page.size(), QSize(794, 1123));
        const int rows = rowsPerPage[p];
        EXPECT_EQ(rowTops(page).size(), rows);
        for (int r = 0; r < rows; ++r) {
            SCOPED_TRACE(r);
            // The layout is asked with the page's own row count, so the second page is measured as
            // a page of one row.
            const QRectF row = rowRect(r, rows);
            EXPECT_GT(inkIn(page, infoCellRect(row)).darkest, 200) << "the kanji in black";
            for (int cell = 0; cell < practiceCells; ++cell) {
                // The band of 2 hides the guide cross, which every practice cell has; what remains
                // is the faint kanji or nothing.
                const Ink ink = inkIn(page, practiceCellRect(row, cell), {}, 2);
                // Ink under 100 is a grey lighter than 155, far from the black asked of the info
                // cell above.
                EXPECT_LT(ink.darkest, 100) << "cell " << cell << ": grey ink at most";
                if (cell < tracedCells)
                    EXPECT_GT(ink.pixels, 40) << "cell " << cell << " shows the kanji faintly";
                else
                    EXPECT_EQ(ink.pixels, 0) << "cell " << cell << " holds the cross only";
            }
        }
    }
}

// Draws the preview into an image and measures it with the same helpers as the PDF's raster, so a
// shift in either one shows up as a difference in pixels.
TEST_F(WorksheetPdfTest, ThePreviewAtScaleOnePutsRowsAndCellsWhereThePdfHasThem)
{
    const QList<QImage> pages = rasterPages(exported(), scratch.path());
    ASSERT_FALSE(pages.isEmpty());
    WorksheetPreview preview;
    preview.setSheet(&sheet);
    // (826 − 32) / 794 = 1, so a page unit is one pixel in the preview as it is in the raster.
    preview.setWidth(826);
    preview.setHeight(preview.implicitHeight());
    ASSERT_DOUBLE_EQ(preview.implicitHeight(), pageHeight + 32);
    QImage grab(826, int(preview.height()), QImage::Format_RGB32);
    grab.fill(Qt::white);
    QPainter painter(&grab);
    // Called directly on a painter over the image, so the item needs no window or scene.
    preview.paint(&painter);
    painter.end();

    // The preview's frame starts 16 in from the left and the top; the helpers add this to page
    // units to find the pixel.
    const QPoint inset(16, 16);
    const QList<int> pdfRows = rowTops(pages.first());
    const QList<int> previewRows = rowTops(grab, inset);
    ASSERT_EQ(pdfRows.size(), 5);
    ASSERT_EQ(previewRows.size(), 5);
    const QList<int> pdfCells = cellLefts(pages.first(), pdfRows.first());
    const QList<int> previewCells = cellLefts(grab, previewRows.first(), inset);
    ASSERT_EQ(pdfCells.size(), 9) << "the info cell and eight practice cells";
    ASSERT_EQ(previewCells.size(), 9);
    for (int i = 0; i < 5; ++i) {
        // Two pixels are allowed because poppler and Qt may round and smooth the same line
        // differently.
        EXPECT_LE(std::abs(pdfRows.at(i) - previewRows.at(i)), 2) << "row " << i;
        EXPECT_LE(std::abs(pdfRows.at(i) - int(rowRect(i, 5).top())), 2) << "row " << i;
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_LE(std::abs(pdfCells.at(i) - previewCells.at(i)), 2) << "cell " << i;
}

TEST_F(WorksheetPdfTest, ASecondExportReplacesTheFileAndAFailedOneKeepsTheOld)
{
    const QString pdf = exported();
    ASSERT_FALSE(pdf.isEmpty());
    // Leaves one kanji and so one page. The count falling from two to one shows that the file was
    // really replaced.
    sheet.setSearchQuery(QStringLiteral("日"));
    ASSERT_EQ(exported(), pdf) << "the same name for the same level";
    EXPECT_TRUE(poppler(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QString folder = QFileInfo(pdf).absolutePath();

    // The folder refuses the new file (only where permissions bind the
    // test's user), and the file cannot grow past a few bytes (a write
    // error in the middle of the file, for any user).
    struct Failure
    {
        const char *name;
        // Sets the fault up and answers false when it cannot take effect here; `end` undoes it.
        std::function<bool()> begin;
        std::function<void()> end;
    };
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const Failure failures[] = {
        {"a read-only folder",
         [&] { return geteuid() != 0 && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner); },
         [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }},
        {"a write error",
         [&] {
             // By default this signal ends the process when a write passes the size limit. Once
             // ignored, the write fails with an error that the export can report.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = limit;
             // Only the soft limit is lowered. The hard limit stays, so that an ordinary user can
             // raise the soft one again in `end`.
             small.rlim_cur = 512;
             return setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [&] { setrlimit(RLIMIT_FSIZE, &limit); }},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.name);
        // Changing the filter clears the address of the last export. It also brings back two
        // pages, so a write that wrongly succeeded would differ from the one-page bytes in
        // `before`.
        sheet.setSearchQuery(QString());
        ASSERT_TRUE(sheet.pdfUrl().isEmpty());
        if (!failure.begin()) {
            std::cout << "skipped: " << failure.name << " (permissions do not bind this user)\n";
            continue;
        }
        sheet.exportPdf();
        // Undone before any check, because a failing ASSERT leaves the test at once and would
        // otherwise keep the limit or the permissions for what runs next.
        failure.end();
        EXPECT_TRUE(sheet.pdfUrl().isEmpty()) << "the control stays on Export PDF";
        EXPECT_FALSE(sheet.exporting());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << "the earlier file is as it was";
        file.close();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(pdf).fileName()})
            << "no partial file is left";
    }
}

TEST_F(WorksheetPdfTest, ALevelOutsideN1ToN5WritesNothing)
{
    for (const QString &level : {QStringLiteral("N6"), QStringLiteral("../x")}) {
        SCOPED_TRACE(level.toStdString());
        // Registered before the level changes, since selecting a level makes the sheet load again.
        fake.answerJson("GET", pdfSearchPath, pdfKanjiJson({"日"}));
        model->selectLevel(level);
        ASSERT_TRUE(waitUntil([&] { return !sheet.loading(); }));
        // On the first pass the count drops from six to one, which shows that the new level's
        // answer has arrived. With a kanji loaded, only the level can stop the export.
        ASSERT_EQ(sheet.kanjiCount(), 1);
        sheet.exportPdf();
        EXPECT_TRUE(sheet.pdfUrl().isEmpty());
        EXPECT_FALSE(sheet.exporting());
        // Not even the folder is made when the level gives no file name.
        EXPECT_FALSE(QFileInfo::exists(QDir(paths.cacheDir).filePath(QStringLiteral("worksheets"))));
        EXPECT_FALSE(QFileInfo::exists(QDir(paths.cacheDir).filePath(QStringLiteral("x"))));
    }
}

TEST_F(WorksheetPdfTest, ACopyIsSavedWhereTheLearnerChose)
{
    const QString pdf = exported();
    ASSERT_FALSE(pdf.isEmpty());
    // Gives false when either file cannot be opened, so a copy that was never written fails the
    // check too.
    const auto sameAsExported = [&](const QString &path) {
        QFile original(pdf);
        QFile copied(path);
        return original.open(QIODevice::ReadOnly) && copied.open(QIODevice::ReadOnly) &&
               copied.readAll() == original.readAll();
    };
    const QString copy = scratch.filePath(QStringLiteral("mine.pdf"));
    EXPECT_TRUE(sheet.saveCopy(QUrl::fromLocalFile(copy)));
    EXPECT_TRUE(sameAsExported(copy));
    // Missing parent folders are not made for the learner.
    EXPECT_FALSE(
        sheet.saveCopy(QUrl::fromLocalFile(scratch.filePath(QStringLiteral("no/such/folder/x.pdf")))));
    EXPECT_FALSE(sheet.saveCopy(QUrl(QStringLiteral("https://example.com/x.pdf"))));

    // Qt's own file dialog names the file by its path alone.
    const QString bare = scratch.filePath(QStringLiteral("a copy #2.pdf"));
    // QUrl reads the text after "#" as a fragment, so the path alone would end at "a copy ". The
    // next check holds only if the full name is used for the file.
    EXPECT_TRUE(sheet.saveCopy(QUrl(bare)));
    EXPECT_TRUE(QFileInfo(bare).isFile());
    // With neither a scheme nor a leading slash, the name would depend on the working folder, and
    // it is refused.
    EXPECT_FALSE(sheet.saveCopy(QUrl(QStringLiteral("relative.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative.pdf")));
    EXPECT_FALSE(sheet.saveCopy(QUrl::fromLocalFile(scratch.path() + QLatin1Char('/'))))
        << "a folder names no file";

    // A name without a suffix takes ".pdf"; a copy over a file is known
    // before it is written.
    const QString named = scratch.filePath(QStringLiteral("bài tập"));
    EXPECT_EQ(sheet.copyTarget(QUrl(named)), QUrl::fromLocalFile(named + QStringLiteral(".pdf")));
    EXPECT_FALSE(sheet.copyReplaces(QUrl(named)));
    EXPECT_TRUE(sheet.saveCopy(QUrl(named)));
    // Nothing is written under the name as typed, only under the one with the suffix.
    EXPECT_FALSE(QFileInfo::exists(named));
    EXPECT_TRUE(sameAsExported(named + QStringLiteral(".pdf")));
    EXPECT_TRUE(sheet.copyReplaces(QUrl(named)));
    EXPECT_TRUE(sheet.copyReplaces(QUrl::fromLocalFile(copy)));
}

} // namespace

// The page count is never below one, so an empty result still prints a page numbered 1 / 1. The
// export depends on the kanji loaded, not on those the filter keeps.
TEST_F(WorksheetPdfTest, AFilterThatKeepsNothingWritesOneEmptyPage)
{
    sheet.setSearchQuery(QStringLiteral("zzz"));
    ASSERT_EQ(sheet.filteredCount(), 0);
    const QString pdf = exported();
    ASSERT_FALSE(pdf.isEmpty()) << "kanji are loaded, so the export runs";
    EXPECT_TRUE(poppler(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString text = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 / 1"))) << text.toStdString();
    const QList<QImage> pages = rasterPages(pdf, scratch.path());
    ASSERT_EQ(pages.size(), 1);
    // The search for rows starts below the header, so the header's own ink is not counted.
    EXPECT_TRUE(rowTops(pages.first()).isEmpty()) << "only the header over white";
}
