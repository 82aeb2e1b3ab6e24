#pragma once

#include "records/exam.h"
#include "records/wrong_book.h"
#include "stores/documents_account.h"
#include "stores/pull_merge_push.h"
#include "stores/record_file.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace tanviro {

class Clock;
class FileProblems;
class TanviroAPI;

// The mock-exam questions the learner got wrong or left unanswered, at most
// 300, in "wrong-answers.json" in the documents folder. Each finished exam is
// recorded once: a miss adds the question or counts it again, a right answer
// removes it.
//
// Removals (a right answer, resolve(), clear()) are kept with their time in
// "wrong-answers-removed.json", so that a pull still holding the question
// does not bring it back: the merge skips a pulled entry of a removed id
// unless it was missed later than the removal. A removal is forgotten once a
// pull no longer returns the question, or when it is missed again here.
//
// Sync, account change, bad files and failed writes as for the saved-items
// notebook. Dates are kept in whole seconds. GUI thread only; the client must outlive the book.
class WrongAnswerBook : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int total READ total NOTIFY entriesChanged)

public:
    using Entry = WrongAnswerEntry;

    static constexpr qsizetype cap = 300;
    static constexpr const char *entriesFileName = "wrong-answers.json";
    static constexpr const char *removedFileName = "wrong-answers-removed.json";

    // Reads the files in `directory` (by default the documents folder).
    // `clock` must outlive the book, and so must `problems` (when given),
    // where its file problems go.
    explicit WrongAnswerBook(Clock &clock, std::optional<QString> directory = std::nullopt,
                             FileProblems *problems = nullptr, QObject *parent = nullptr);

    const QList<Entry> &entries() const { return m_entries; }
    int total() const { return static_cast<int>(m_entries.size()); }
    // Removed question ids and when they were removed.
    const QHash<qint64, QDateTime> &removals() const { return m_removed; }
    const QString &directory() const { return m_directory; }
    bool syncing() const { return m_syncing; }
    bool dirty() const { return m_dirty; }

    // Makes the book that of `userId` before anything of it is shown: the
    // files of the account signed in here before are set aside, those this
    // account had set aside come back, and the book is read again. Attaches
    // no client and starts no sync.
    void claim(const QString &userId);
    // Sets the client and the user id (none for both after sign-out), claims
    // the files for that user, then starts a sync when both are there.
    void configure(TanviroAPI *api, std::optional<QString> userId);
    // The account the store syncs with; none while signed out.
    const std::optional<QString> &userId() const { return m_userId; }
    // Once the service has deleted the account `userId`: its book leaves this
    // computer (the files in place and every copy set aside for it) and the
    // book is empty; a pass already out brings nothing back. Other accounts'
    // set-aside files stay.
    void forgetAccount(const QString &userId);

    // The entries whose question has exactly this level.
    int count(const QString &level) const;
    // Their questions (all entries' for none), oldest miss first.
    QList<ExamQuestionDTO> questions(const std::optional<QString> &level) const;
    // Records one finished exam: `answers` holds the option picked per
    // question (from 0), none or missing when unanswered.
    void record(const QList<ExamQuestionDTO> &questions, const QList<std::optional<int>> &answers);
    // Removes the entry of this question; an unknown id changes nothing.
    void resolve(qint64 questionId);
    // Empties the book (writes and syncs also when it was empty).
    void clear();
    // Folds entries pulled from the service into the book.
    void merge(const std::vector<Entry> &remote);

    // How many questions were missed, answered or removed here since the
    // files last took the book (their writes failed).
    // What an account that left keeps only in memory counts too.
    qsizetype unsavedCount() const
    {
        return m_unwritten.size() + m_account.unsavedAside(QLatin1String(entriesFileName));
    }
    // Writes the files again when their last write failed, and moves what
    // waits out of the way of the account's own files.
    void retryFailedWrite();

    // Over the cap: the newest misses stay (equal dates keep their order).
    static void keepNewest(QList<Entry> &entries);
    // The removals file's array.
    static nlohmann::ordered_json removalsArray(const QHash<qint64, QDateTime> &removed);

Q_SIGNALS:
    void entriesChanged();
    void apiChanged();
    void userIdChanged();
    void syncingChanged();
    void dirtyChanged();

private:
    template <typename Store, typename Pull, typename Push>
    friend QCoro::Task<void> pullMergePushLoop(QPointer<Store> guard, Pull pull, Push push);
    using SyncPass = PullMergePushPass;

    static QCoro::Task<void> syncLoop(QPointer<WrongAnswerBook> guard);
    std::optional<SyncPass> nextPass();
    std::vector<Entry> mergeForPush(const std::vector<Entry> &pulled);
    void passFailed();

    // The book's files, which follow the account.
    static QStringList files();
    // The files where the account's book is now (DocumentsAccount::pathOf).
    void openFiles();
    void readFiles();
    // The files changed under the book: it reads them again, forgetting what
    // it had not written yet, and a pass already out is dropped.
    void rereadFiles();
    void save();
    QByteArray entriesBytes() const;
    // False when the write failed.
    bool saveRemovals();
    void kick();
    void setEntries(QList<Entry> entries);
    void setSyncing(bool on);
    void setDirty(bool on);

    Clock &m_clock;
    QString m_directory;
    FileProblems *m_problems = nullptr;
    DocumentsAccount m_account;
    RecordFile m_entriesFile;
    RecordFile m_removedFile;
    QList<Entry> m_entries;
    QHash<qint64, QDateTime> m_removed;
    TanviroAPI *m_api = nullptr;
    std::optional<QString> m_userId;
    bool m_syncing = false;
    bool m_dirty = false;
    quint64 m_userGeneration = 0; // moved on whenever the user id changes
    bool m_unsaved = false;       // the last write failed: the files lag behind
    QSet<qint64> m_unwritten;     // questions changed here since
};

} // namespace tanviro
