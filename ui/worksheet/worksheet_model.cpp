/*
 * Loads kanji for a lesson or a level, filters them by the search text, cuts them into pages and
 * exports these as a PDF. Data runs one way: startLoad fills m_kanjis, rebuild derives m_filtered,
 * m_pages and the page list from it, and refreshPageItems turns the current page into items for
 * the view. Whatever changes the lesson, level or query sets m_page to 0 and drops the PDF address
 * before it rebuilds, since both belong to the former sheet. Loads may overlap; a generation
 * counter lets only the latest one write.
 */
#include "worksheet/worksheet_model.h"

#include "api/api_error.h"
#include "api/tanviro_api.h"
#include "state/app_model.h"
#include "study/study_session_host.h"
#include "text/search_text.h"
#include "worksheet/worksheet_copy_folder.h"
#include "worksheet/worksheet_pdf.h"

#include <QDir>
#include <QFileInfo>

namespace tanviro {

using worksheet::Kanjis;

WorksheetModel::WorksheetModel(QObject *parent) : QObject(parent)
{
    m_pageList.setPages(m_pages);
    // The folder is shared by the whole run, so a copy saved through one model makes the others
    // announce the change too.
    connect(&worksheet::CopyFolder::shared(), &worksheet::CopyFolder::folderChanged, this,
            &WorksheetModel::copyFolderChanged);
}

AppModel *WorksheetModel::app() const
{
    return m_app;
}

void WorksheetModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // Without this the former app's level and language changes would still reload and rebuild this
    // model.
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (app) {
        connect(app, &AppModel::selectedLevelChanged, this, &WorksheetModel::levelChanged);
        // A new gloss language needs no request: the kanji held are only filtered and worded
        // again. A new level has to load.
        connect(app, &AppModel::glossLangChanged, this, &WorksheetModel::rebuild);
    }
    rebuild();
    Q_EMIT appChanged();
}

bool WorksheetModel::hasPrevious() const
{
    return worksheet::hasPreviousPage(m_page);
}

bool WorksheetModel::hasNext() const
{
    return worksheet::hasNextPage(m_page, pageCount());
}

void WorksheetModel::setSearchQuery(const QString &query)
{
    if (m_searchQuery == query)
        return;
    m_searchQuery = query;
    // Reset before rebuild, which marks m_page in the list and picks that page's items.
    m_page = 0;
    setPdfUrl(QUrl());
    rebuild();
    Q_EMIT searchQueryChanged();
}

worksheet::PrintedPage WorksheetModel::shownPage() const
{
    // m_page counts from 0 and the printed number from 1, so page 0 prints as 1.
    return {worksheet::pageKanjis(m_filtered, m_page), m_app ? m_app->selectedLevel() : QString(), m_page + 1,
            pageCount()};
}

void WorksheetModel::load()
{
    [[maybe_unused]] auto task = startLoad();
}

QCoro::Task<void> WorksheetModel::startLoad()
{
    // Each load takes a new number and gives up after a wait if the number has moved on. If load 1
    // is waiting when load 2 starts, it finds 1 against 2 and returns without touching the kanji,
    // the error or the loading flag, which by then are load 2's.
    const quint64 generation = ++m_generation;
    setLoading(true);
    setErrorText(QString());
    if (!m_app) {
        setLoading(false);
        co_return;
    }
    // The model may be destroyed during a wait. Each check after one tests self first, because
    // reading m_generation of a destroyed object would be undefined.
    QPointer<WorksheetModel> self(this);
    TanviroAPI &api = m_app->api();
    const QString level = m_app->selectedLevel();
    const int lessonNo = m_lessonNo;
    if (lessonNo > 0) {
        std::optional<LessonWorkspaceDTO> lesson;
        try {
            auto request = api.lessonWorkspace(m_app->courseId(level), lessonNo);
            lesson = co_await request;
        } catch (...) {
            // A lesson that cannot be had gives way to the level's kanji, unreported.
        }
        if (!self || generation != m_generation)
            co_return;
        // A lesson without kanji falls through to the level search, just as a failed request does.
        if (lesson && !lesson->kanji.empty()) {
            Kanjis kanjis;
            for (const LessonKanjiItemDTO &item : lesson->kanji)
                kanjis.push_back(item.toKanjiDTO(level));
            setKanjis(std::move(kanjis));
            setLoading(false);
            co_return;
        }
    }
    std::exception_ptr failure;
    try {
        auto levelSearch = api.searchKanji(QString(), level, worksheet::searchLimit);
        Kanjis found = co_await levelSearch;
        if (!self || generation != m_generation)
            co_return;
        // Set even when empty, so the former kanji do not linger while every level is searched.
        setKanjis(std::move(found));
        if (m_kanjis.empty()) {
            // The level has none: every level's.
            auto allSearch = api.searchKanji(QString(), std::nullopt, worksheet::searchLimit);
            Kanjis all = co_await allSearch;
            if (!self || generation != m_generation)
                co_return;
            setKanjis(std::move(all));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Asked again for the failure path: a search that throws jumps past the checks inside the try
    // block, and a superseded load must not report its error.
    if (!self || generation != m_generation)
        co_return;
    if (failure)
        setErrorText(APIError::describe(failure));
    setLoading(false);
}

void WorksheetModel::setPage(int page)
{
    // Refuses a page outside the sheet; with no pages, that is every page.
    if (page < 0 || page >= pageCount())
        return;
    showPage(page);
}

void WorksheetModel::previousPage()
{
    showPage(worksheet::previousPage(m_page));
}

void WorksheetModel::nextPage()
{
    showPage(worksheet::nextPage(m_page, pageCount()));
}

void WorksheetModel::pickLesson(int lessonNo)
{
    if (lessonNo <= 0)
        return;
    // The number is set before load(), which reads it to choose between lesson and level. Until
    // the answer comes, the rebuild shows the first page of the kanji already held.
    setLessonNo(lessonNo);
    m_page = 0;
    setPdfUrl(QUrl());
    rebuild();
    load();
}

void WorksheetModel::clearLesson()
{
    setLessonNo(0);
    m_page = 0;
    setPdfUrl(QUrl());
    rebuild();
    load();
}

void WorksheetModel::levelChanged()
{
    setLessonNo(0);
    m_page = 0;
    setPdfUrl(QUrl());
    rebuild();
    load();
}

void WorksheetModel::exportPdf()
{
    if (m_exporting || m_kanjis.empty() || !m_app)
        return;
    setExporting(true);
    // Exports every page of the filtered sheet, not just the one shown. If no file results, the
    // address of an earlier export stays.
    const std::optional<QString> file = worksheet::exportWorksheetPdf(
        worksheet::worksheetFolder(m_app->paths().cacheDir), m_app->selectedLevel(), m_pages);
    if (file)
        setPdfUrl(QUrl::fromLocalFile(*file));
    setExporting(false);
}

bool WorksheetModel::openPdf() const
{
    const BrowserOpener &opener = StudySessionHost::environment().browser;
    if (!opener || m_pdfUrl.isEmpty())
        return false;
    return opener(m_pdfUrl);
}

QUrl WorksheetModel::copyTarget(const QUrl &chosen) const
{
    // Qt's own file dialog, where the desktop offers none, names a file typed
    // into it by its bare absolute path, with no scheme.
    const QString path = chosen.isLocalFile()        ? chosen.toLocalFile()
                         : chosen.scheme().isEmpty() ? QUrl::fromPercentEncoding(chosen.toEncoded())
                                                     : QString();
    // A URL with another scheme has left the path empty, which is not absolute, so it ends here
    // too. A path such as /home/a/ is refused for having no file name.
    if (!QDir::isAbsolutePath(path) || QFileInfo(path).fileName().isEmpty())
        return {};
    return QUrl::fromLocalFile(worksheet::withPdfSuffix(path));
}

bool WorksheetModel::copyReplaces(const QUrl &chosen) const
{
    // Asks about the name saveCopy would write, after the suffix is settled, which may differ from
    // the name chosen.
    const QUrl target = copyTarget(chosen);
    const QFileInfo there(target.toLocalFile());
    return !target.isEmpty() && there.exists() && !there.isDir();
}

QUrl WorksheetModel::copyFolder() const
{
    return worksheet::CopyFolder::shared().folder();
}

bool WorksheetModel::saveCopy(const QUrl &chosen) const
{
    const QUrl target = copyTarget(chosen);
    if (m_pdfUrl.isEmpty() || target.isEmpty() ||
        !worksheet::copyWorksheetPdf(m_pdfUrl.toLocalFile(), target.toLocalFile()))
        return false;
    // Kept only once the copy is written, so a failed save does not move the folder the next
    // dialog opens in.
    worksheet::CopyFolder::shared().keep(target.toLocalFile());
    return true;
}

void WorksheetModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void WorksheetModel::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

void WorksheetModel::setKanjis(Kanjis kanjis)
{
    m_kanjis = std::move(kanjis);
    rebuild();
}

void WorksheetModel::setExporting(bool exporting)
{
    if (m_exporting == exporting)
        return;
    m_exporting = exporting;
    Q_EMIT exportingChanged();
}

void WorksheetModel::setPdfUrl(const QUrl &url)
{
    if (m_pdfUrl == url)
        return;
    m_pdfUrl = url;
    Q_EMIT pdfUrlChanged();
}

void WorksheetModel::setLessonNo(int lessonNo)
{
    if (m_lessonNo == lessonNo)
        return;
    m_lessonNo = lessonNo;
    Q_EMIT lessonNoChanged();
}

void WorksheetModel::rebuild()
{
    const QString glossLang = m_app ? m_app->glossLang() : QString();
    // Filters the full m_kanjis each time, so shortening the query brings kanji back.
    // m_searchQuery keeps the text as typed; only here does "  Abc " become "abc".
    m_filtered = worksheet::filterKanjis(m_kanjis, tanviro::searchQuery(m_searchQuery), glossLang);
    m_pages = worksheet::pagesOf(m_filtered);
    m_pageList.setPages(m_pages);
    m_pageList.setMarked(m_page);
    refreshPageItems();
    Q_EMIT sheetChanged();
}

void WorksheetModel::showPage(int page)
{
    if (m_page == page)
        return;
    // The pages themselves are unchanged, so only the mark and the items are renewed, both before
    // sheetChanged lets listeners read them.
    m_page = page;
    m_pageList.setMarked(page);
    refreshPageItems();
    Q_EMIT sheetChanged();
}

void WorksheetModel::refreshPageItems()
{
    const QString glossLang = m_app ? m_app->glossLang() : QString();
    m_pageItems.clear();
    // m_page may lie past the end, as page 0 does when there are no pages; the items are then left
    // empty instead of at() throwing.
    const Kanjis shown = m_page < pageCount() ? m_pages.at(size_t(m_page)) : Kanjis();
    for (const KanjiDTO &kanji : shown) {
        // A kanji without a stroke count is given 0 strokes.
        m_pageItems.append(QVariantMap{{QStringLiteral("ch"), kanji.ch},
                                       {QStringLiteral("hanViet"), worksheet::hanVietLine(kanji.hanViet)},
                                       {QStringLiteral("meaning"), kanji.displayMeaning(glossLang)},
                                       {QStringLiteral("strokes"), int(kanji.strokes.value_or(0))}});
    }
}

} // namespace tanviro
