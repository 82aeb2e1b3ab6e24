#pragma once

#include "worksheet/worksheet_page.h"
#include "worksheet/worksheet_page_list.h"
#include "worksheet/worksheet_rules.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;

// The worksheet screen's state: the kanji of the learner's level (or of one
// lesson of the level's course), the filter over them, their pages of five,
// the shown page and the exported PDF file.
//
// - load() asks the lesson's workspace when a lesson is set and it has kanji;
//   else the level's kanji (at most 50), else, when the level has none, the
//   kanji of every level. A failed lesson is not reported; a failed search
//   sets `errorText` and keeps the list. Loads may overlap: each takes a
//   generation, and only the newest writes the list, `loading` and
//   `errorText`; a reply after the model is gone touches nothing.
// - The filtered list, the pages and the shown page's kanji are worked out
//   when the list, the filter or the gloss language changes.
// - The level changing, a lesson picked or cleared and every change of the
//   filter go back to page 1 and forget the PDF file; paging keeps it.
// GUI thread only.
class WorksheetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // The loaded kanji, those the filter keeps, and their pages.
    Q_PROPERTY(int kanjiCount READ kanjiCount NOTIFY sheetChanged)
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY sheetChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY sheetChanged)
    // "1 page", "3 pages".
    Q_PROPERTY(QString pageCountText READ pageCountText NOTIFY sheetChanged)
    // The shown page, from 0.
    Q_PROPERTY(int page READ page NOTIFY sheetChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY sheetChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY sheetChanged)
    // The shown page's kanji: ch, hanViet (the readings joined, upper case),
    // meaning (in the gloss language) and strokes (0 when unknown).
    Q_PROPERTY(QVariantList pageKanjis READ pageKanjis NOTIFY sheetChanged)
    Q_PROPERTY(tanviro::WorksheetPageList *pageList READ pageList CONSTANT)
    // The lesson whose kanji are wanted; 0 for the whole level.
    Q_PROPERTY(int lessonNo READ lessonNo NOTIFY lessonNoChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
    // The last exported file; empty while there is none.
    Q_PROPERTY(QUrl pdfUrl READ pdfUrl NOTIFY pdfUrlChanged)
    // Where "Save a copy…" opens (worksheet::CopyFolder): the same for every
    // page of the run.
    Q_PROPERTY(QUrl copyFolder READ copyFolder NOTIFY copyFolderChanged)

public:
    explicit WorksheetModel(QObject *parent = nullptr);

    AppModel *app() const;
    void setApp(AppModel *app);
    bool loading() const { return m_loading; }
    const QString &errorText() const { return m_errorText; }
    int kanjiCount() const { return int(m_kanjis.size()); }
    int filteredCount() const { return int(m_filtered.size()); }
    int pageCount() const { return int(m_pages.size()); }
    QString pageCountText() const { return worksheet::pageCountText(pageCount()); }
    int page() const { return m_page; }
    bool hasPrevious() const;
    bool hasNext() const;
    const QVariantList &pageKanjis() const { return m_pageItems; }
    WorksheetPageList *pageList() { return &m_pageList; }
    int lessonNo() const { return m_lessonNo; }
    const QString &searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);
    bool exporting() const { return m_exporting; }
    const QUrl &pdfUrl() const { return m_pdfUrl; }
    QUrl copyFolder() const;

    const worksheet::Kanjis &kanjis() const { return m_kanjis; }
    // The pages of the filtered list, as the PDF file holds them.
    const std::vector<worksheet::Kanjis> &pages() const { return m_pages; }
    // The shown page as it is printed.
    worksheet::PrintedPage shownPage() const;

    Q_INVOKABLE void load();
    // load() as a task that ends with the load, for tests.
    QCoro::Task<void> startLoad();
    Q_INVOKABLE void setPage(int page);
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();
    // The lesson picker's pick, and the button that goes back to the level.
    Q_INVOKABLE void pickLesson(int lessonNo);
    Q_INVOKABLE void clearLesson();
    // Writes the filtered pages as the level's PDF file in the cache's
    // worksheet folder; sets `pdfUrl` only when the whole file is written.
    // Does nothing while nothing is loaded.
    Q_INVOKABLE void exportPdf();
    // Opens the exported file with the desktop's viewer; false when there is
    // no file or no opener.
    Q_INVOKABLE bool openPdf() const;
    // Where a copy the learner chose goes: the local file chosen (a file URL,
    // or an absolute path without a scheme as Qt's own file dialog names it)
    // with ".pdf" added to a name without a suffix; empty for anything else.
    Q_INVOKABLE QUrl copyTarget(const QUrl &chosen) const;
    // Whether a copy to copyTarget(chosen) would replace a file (not a
    // folder) there.
    Q_INVOKABLE bool copyReplaces(const QUrl &chosen) const;
    // Copies the exported file to copyTarget(chosen), replacing a file there
    // only once the copy is whole; false when there is no exported file, no
    // target or the copy fails. A copy written is where the next one opens.
    Q_INVOKABLE bool saveCopy(const QUrl &chosen) const;

Q_SIGNALS:
    void appChanged();
    void loadingChanged();
    void errorTextChanged();
    void sheetChanged();
    void lessonNoChanged();
    void searchQueryChanged();
    void exportingChanged();
    void pdfUrlChanged();
    void copyFolderChanged();

private:
    void levelChanged();
    void setLoading(bool loading);
    void setErrorText(const QString &text);
    void setKanjis(worksheet::Kanjis kanjis);
    void setExporting(bool exporting);
    void setPdfUrl(const QUrl &url);
    void setLessonNo(int lessonNo);
    // Works out the filtered list, the pages and the shown page's kanji.
    void rebuild();
    void showPage(int page);
    void refreshPageItems();

    QPointer<AppModel> m_app;
    worksheet::Kanjis m_kanjis;
    worksheet::Kanjis m_filtered;
    std::vector<worksheet::Kanjis> m_pages{worksheet::Kanjis()};
    QVariantList m_pageItems;
    WorksheetPageList m_pageList;
    int m_page = 0;
    bool m_loading = true;
    QString m_errorText;
    int m_lessonNo = 0;
    QString m_searchQuery;
    bool m_exporting = false;
    QUrl m_pdfUrl;
    quint64 m_generation = 0; // only the newest load writes
};

} // namespace tanviro
