#pragma once

#include "worksheet/worksheet_rules.h"

#include <QString>

#include <optional>
#include <vector>

namespace tanviro::worksheet {

// The private folder the worksheets are written to: "worksheets" in the
// application's cache folder.
QString worksheetFolder(const QString &cacheDir);

// Writes one PDF page per entry of `pages` (each drawn by paintWorksheetPage
// at scale 1 on a page box of 794 × 1123 points, vector text with embedded
// fonts) as pdfFileName(level) in `folder`, and answers the file's path.
// The folder is made when missing and kept private (mode 0700); the file
// replaces an earlier one of that name only once it is wholly written.
// Answers none, and leaves any earlier file as it was, when the level makes
// no file name, the folder cannot be made private, or the file cannot be
// begun, written or closed. GUI thread only (it lays out text).
std::optional<QString> exportWorksheetPdf(const QString &folder, const QString &level,
                                          const std::vector<Kanjis> &pages);

// Copies the file at `from` to `to`, replacing `to` only once the copy is
// whole; false when either fails.
bool copyWorksheetPdf(const QString &from, const QString &to);

} // namespace tanviro::worksheet
