#pragma once

#include "platform/files/file_problems.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tanviro {

// What the window tells the learner about the learner's files. Paths under
// the home folder are written from "~".

// "Tanviro cannot save to <folder>: <reason>." and, unless the vault's banner
// says what becomes of the reviews given now, "Your latest reviews are kept
// until it can."
QString saveProblemNotice(const FileProblems::FailedWrite &failed, bool vaultBannerShown = false);

// One notice for the files set aside as unreadable: which of the learner's
// data could not be read, where each copy is, and that nothing was deleted.
QString damagedFilesNotice(const QList<FileProblems::SetAside> &setAsides);

// One kind of the learner's data that failed writes left out of its file.
struct UnsavedData
{
    qsizetype count = 0; // 0: named without a number ("your settings")
    QString one;         // "review"
    QString many;        // "reviews"
    QString file;        // the file that lacks it
};

// What is not saved and where, one line per folder, in the order given:
// "3 reviews, 1 exam result: No space left on device (~/.local/share/tanviro)",
// with the reason of the latest failed write in that folder. Two files of one
// folder lacking the same kind (the review cache's studied cards and the
// vault's) are counted together.
QStringList unsavedDataLines(const QList<UnsavedData> &unsaved,
                             const QList<FileProblems::FailedWrite> &failed);

// The banner while the vault cannot be opened: reviews are not being stored.
QString vaultNotice(const QString &vaultFile, const QString &reason);

// What becomes of a review given while the vault can only be read.
enum class UnkeptReview {
    sent,           // the sync queue takes it and a learner is signed in
    waitsForSignIn, // the sync queue takes it; nobody is signed in
    // The sync queue's file cannot be written either: the queue keeps it in
    // memory only.
    sentWhileOpen, // signed in and the service answers: it leaves with the next push
    lostAtQuit,    // signed out, or the last push failed
};

// The banner while the vault can only be read: its path, that reviews cannot
// be kept in it, and what becomes of the reviews given now.
QString readOnlyVaultNotice(const QString &vaultFile, UnkeptReview review);

// The path with the home folder written as "~".
QString homeShortPath(const QString &path);

} // namespace tanviro
