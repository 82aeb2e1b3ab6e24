/*
 * Writes worksheet pages as a PDF file into a private folder and copies such a file elsewhere.
 * Both ways go through QSaveFile, which collects the data in a temporary file and puts it in place
 * on commit, so a failure leaves an earlier file at the target as it was.
 */
#include "worksheet/worksheet_pdf.h"

#include "platform/files/atomic_file.h"
#include "worksheet/worksheet_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tanviro::worksheet {

namespace {

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The folder, made when missing, as a real folder (not a link) that only its
// owner may enter.
bool makePrivateFolder(const QString &folder)
{
    // The link test comes first because exists() follows links and would judge the target instead.
    const QFileInfo info(folder);
    if (info.isSymLink())
        return false;
    if (!info.exists()) {
        // mkpath() makes the parents with default permissions; only the last folder is made
        // owner-only.
        if (!QDir().mkpath(info.absolutePath()) || !QDir().mkdir(info.absoluteFilePath(), ownerOnly))
            return false;
    } else if (!info.isDir()) {
        return false;
    }
    // Also narrows a folder that was there before.
    return QFile::setPermissions(folder, ownerOnly);
}

// Draws the pages into the open file; false when the painter could not
// begin, a page could not be added or the document could not be finished.
bool writeSheetPages(QSaveFile &file, const QString &level, const std::vector<Kanjis> &pages)
{
    QPdfWriter writer(&file);
    writer.setPageSize(
        QPageSize(QSizeF(pageWidth, pageHeight), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // At 72 dots per inch one painter unit is one point, so the page's coordinates need no
    // scaling.
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const int total = int(pages.size());
    for (int index = 0; index < total; ++index) {
        // begin() already opens the first page, so only later ones are added.
        if (index > 0 && !writer.newPage()) {
            painter.end();
            return false;
        }
        paintWorksheetPage(painter, {pages.at(size_t(index)), level, index + 1, total});
    }
    return painter.end();
}

} // namespace

QString worksheetFolder(const QString &cacheDir)
{
    return QDir(cacheDir).filePath(QStringLiteral("worksheets"));
}

std::optional<QString> exportWorksheetPdf(const QString &folder, const QString &level,
                                          const std::vector<Kanjis> &pages)
{
    const std::optional<QString> name = pdfFileName(level);
    // Checked before anything is created on disk.
    if (!name || pages.empty() || !makePrivateFolder(folder))
        return std::nullopt;
    const QString path = QDir(folder).filePath(*name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    if (!writeSheetPages(file, level, pages)) {
        file.cancelWriting();
        return std::nullopt;
    }
    if (!commitSaveFile(file))
        return std::nullopt;
    return path;
}

bool copyWorksheetPdf(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(64 * 1024);
        // An empty read before the end is an error; going on would loop forever.
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return false;
        }
    }
    return commitSaveFile(target).ok();
}

} // namespace tanviro::worksheet
