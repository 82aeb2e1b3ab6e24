// A learner's own files on a shared computer (the notebook and the
// wrong-answer book in the documents folder, the exam history beside them)
// when one of them cannot be set aside as another account signs in: the file
// in place stays its owner's, the new account keeps its own where its files
// are set aside (or in memory), the learner is told, and the regular retry
// moves the file aside and brings the new account's own into place.
#include "state/accounts_test_support.h"

#include "platform/files/file_problems.h"
#include "platform/testing/unchangeable_file.h"
#include "stores/account_files.h"

#include <QFileInfo>

namespace tanviro {
namespace {

using testing::AccountsFixture;
using testing::run;
using testing::settle;
using testing::userOf;
using testing::waitUntil;

const QString a = QStringLiteral("a@x.vn");
const QString b = QStringLiteral("b@x.vn");

// What a learner sees of their own: the notebook's words with their notes,
// the book's questions and the exam history's results, as texts.
struct Shown
{
    QStringList words;
    QList<qint64> questions;
    QList<qint64> exams; // each result's correct answers
    friend bool operator==(const Shown &, const Shown &) = default;
    friend std::ostream &operator<<(std::ostream &out, const Shown &shown)
    {
        out << "words [" << shown.words.join(' ').toStdString() << "], questions [";
        for (qint64 id : shown.questions)
            out << id << ' ';
        out << "], exams [";
        for (qint64 correct : shown.exams)
            out << correct << ' ';
        return out << ']';
    }
};

class LearnerFilesFixture : public AccountsFixture
{
protected:
    // The service keeps no list: every pull is empty, every push recorded.
    void answerBooks()
    {
        fake.answerJson("GET", "/api/v1/saved", R"({"items":[]})");
        fake.answerJson("POST", "/api/v1/saved", R"({"items":[]})");
        fake.answerJson("GET", "/api/v1/wrongbook", R"({"items":[]})");
        fake.answerJson("POST", "/api/v1/wrongbook", R"({"items":[]})");
    }

    void signInWithBooks(AppModel &m, const QString &email)
    {
        answerBooks();
        signIn(m, email);
        settleBooks(m);
    }

    static void settleBooks(AppModel &m)
    {
        run(m.finishPendingWork());
        EXPECT_TRUE(waitUntil([&] { return !m.savedItems().syncing() && !m.wrongBook().syncing(); }));
    }

    // The learner's word `n` with a note, question `n` missed, and an exam
    // of `n` right answers.
    void addOwn(AppModel &m, int n)
    {
        const QString key = QString::number(n);
        keepWordAndMiss(m, key, n);
        m.savedItems().setNote(QStringLiteral("vocab:") + key, QStringLiteral("note ") + key);
        finishExam(m, n, n);
        settleBooks(m);
    }

    static Shown own(int n)
    {
        const QString key = QString::number(n);
        return {{QStringLiteral("vocab:%1 note %1").arg(key)}, {n}, {n}};
    }

    static Shown shown(AppModel &m)
    {
        Shown shown;
        for (const SavedItem &item : m.savedItems().items())
            shown.words.append(item.id() + QLatin1Char(' ') + item.note.value_or(QString()));
        for (const WrongAnswerEntry &entry : m.wrongBook().entries())
            shown.questions.append(entry.question.id);
        for (const ExamResult &result : run(m.examHistory().recent(100)))
            shown.exams.append(result.correct);
        return shown;
    }

    // The word ids and question ids the pushes since the last clear sent
    // to `email`'s account.
    QStringList sentTo(const QString &email) const
    {
        QStringList sent;
        for (const auto &request : fake.requests()) {
            if (request.method != "POST" ||
                (request.rawPath != "/api/v1/saved" && request.rawPath != "/api/v1/wrongbook"))
                continue;
            const auto body = nlohmann::json::parse(request.body.toStdString());
            if (body["userId"] != email.toStdString())
                continue;
            for (const auto &item : body["items"]) {
                const QString id =
                    item.contains("question")
                        ? QStringLiteral("question:%1").arg(item["question"]["id"].get<qint64>())
                        : QString::fromStdString(item["id"].get<std::string>());
                if (!sent.contains(id))
                    sent.append(id);
            }
        }
        sent.sort();
        return sent;
    }

    static QStringList sentOf(int n)
    {
        return {QStringLiteral("question:%1").arg(n), QStringLiteral("vocab:%1").arg(n)};
    }

    QString inDocuments(const QString &name) const { return QDir(paths.documentsDir).filePath(name); }
    QString examHistoryFile() const
    {
        return QDir(paths.supportDir).filePath(QStringLiteral("exam_history.json"));
    }

    static bool told(AppModel &m)
    {
        return waitUntil(
            [&] { return m.saveProblem().startsWith(QStringLiteral("Tanviro cannot save to")); });
    }
};

// A's file in place cannot be set aside (immutable) when B signs in. B never
// sees nor sends A's entries, at B's sign-in and at a restored start of B;
// B's own reach B's account; A signing in meanwhile finds exactly A's. Once
// the file can move, the regular retry moves it, the notice goes, B's own
// take the place, and A gets back exactly A's.
TEST_F(LearnerFilesFixture, AFileThatCannotBeSetAsideStaysItsOwnersWhoeverSignsIn)
{
    const struct
    {
        const char *name;
        QString file;
    } rows[] = {
        {"the notebook's items", QStringLiteral("saved-items.json")},
        {"the wrong-answer book", QStringLiteral("wrong-answers.json")},
        {"the book's removals", QStringLiteral("wrong-answers-removed.json")},
        {"the exam history", QStringLiteral("exam_history.json")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        newComputer();
        setOnline(true);
        AppModel *m = &makeModel();
        signInWithBooks(*m, a);
        addOwn(*m, 1);
        // A's removal of a question gives the removals file something to hold.
        m->wrongBook().record({questionOf(9)}, {0});
        m->wrongBook().resolve(9);
        settleBooks(*m);
        ASSERT_EQ(shown(*m), own(1));
        run(m->logout());

        const QString path =
            row.file == QLatin1String("exam_history.json") ? examHistoryFile() : inDocuments(row.file);
        ASSERT_TRUE(QFile::exists(path));
        std::optional<testing::Unchangeable> stuck(path);
        if (!stuck->held())
            GTEST_SKIP() << "the system lets this process make no file unchangeable";

        fake.clear();
        signInWithBooks(*m, b);
        EXPECT_EQ(shown(*m), Shown{}) << "nothing of A's is B's";
        EXPECT_TRUE(told(*m)) << m->saveProblem().toStdString();
        addOwn(*m, 2);
        EXPECT_EQ(shown(*m), own(2));
        EXPECT_EQ(sentTo(b), sentOf(2)) << "B's own reach B's account, and nothing of A's";
        EXPECT_TRUE(sentTo(a).isEmpty());
        run(m->logout());

        // A signs in while the file still cannot move: it is A's, in place.
        fake.clear();
        signInWithBooks(*m, a);
        EXPECT_EQ(shown(*m), own(1));
        EXPECT_EQ(sentTo(a), sentOf(1));
        run(m->logout());

        // B again, and a restored start of B.
        signInWithBooks(*m, b);
        EXPECT_EQ(shown(*m), own(2));
        model.reset();
        settle(20);
        fake.clear();
        answerBooks();
        fake.answerJson("GET", "/api/v1/user/devices", "[]");
        m = &makeModel(userOf(b), false);
        run(m->finishPendingWork());
        settleBooks(*m);
        EXPECT_EQ(shown(*m), own(2)) << "a restored start of B";
        EXPECT_TRUE(told(*m)) << m->saveProblem().toStdString();
        EXPECT_TRUE(sentTo(a).isEmpty());

        // The file can move: the regular retry sets it aside, the notice
        // goes, and B's own are in place.
        stuck.reset();
        clock.advance(AppModel::writeRetryInterval);
        EXPECT_TRUE(waitUntil([&] { return m->saveProblem().isEmpty(); })) << m->saveProblem().toStdString();
        EXPECT_TRUE(m->fileProblems().failedWrites().isEmpty());
        EXPECT_EQ(shown(*m), own(2));
        QFile inPlace(path);
        ASSERT_TRUE(inPlace.open(QIODevice::ReadOnly));
        EXPECT_FALSE(inPlace.readAll().contains("vocab:1")) << "nothing of A's in place";
        EXPECT_TRUE(filesNamingAccount(b).isEmpty()) << filesNamingAccount(b).keys().join(' ').toStdString();

        run(m->logout());
        fake.clear();
        signInWithBooks(*m, a);
        EXPECT_EQ(shown(*m), own(1)) << "A gets back exactly A's";
        EXPECT_EQ(sentTo(a), sentOf(1));
        run(m->logout());
        signInWithBooks(*m, b);
        EXPECT_EQ(shown(*m), own(2));
    }
}

// The whole documents folder cannot be changed (the record neither) when B
// signs in: B's notebook and book are kept in memory, told, and listed at a
// quit; A signing in meanwhile finds exactly A's, and B's changes, still in
// memory, are listed as unsaved and go where B's files are set aside once
// they can. B then finds them again, and A's files hold nothing of B's.
TEST_F(LearnerFilesFixture, ANewAccountsBooksAreKeptInMemoryWhereNothingCanBeWritten)
{
    setOnline(true);
    AppModel &m = makeModel();
    signInWithBooks(m, a);
    addOwn(m, 1);
    run(m.logout());

    std::optional<testing::Unchangeable> stuck(paths.documentsDir);
    if (!stuck->held())
        GTEST_SKIP() << "the system lets this process make no folder unchangeable";
    fake.clear();
    signInWithBooks(m, b);
    EXPECT_TRUE(m.savedItems().items().isEmpty());
    EXPECT_TRUE(m.wrongBook().entries().isEmpty());
    EXPECT_TRUE(told(m)) << m.saveProblem().toStdString();
    addOwn(m, 2);
    EXPECT_EQ(shown(m), own(2));
    EXPECT_EQ(sentTo(b), sentOf(2));
    const auto listsBsChanges = [](const QStringList &unsaved) {
        const QString lines = unsaved.join(QLatin1Char('\n'));
        return lines.contains(QStringLiteral("1 saved item")) && lines.contains(QStringLiteral("1 note")) &&
               lines.contains(QStringLiteral("1 wrong answer"));
    };
    EXPECT_TRUE(listsBsChanges(run(m.saveEverything()))) << run(m.saveEverything()).join(' ').toStdString();
    run(m.logout());

    fake.clear();
    signInWithBooks(m, a);
    EXPECT_EQ(shown(m), own(1));
    EXPECT_EQ(sentTo(a), sentOf(1));
    EXPECT_TRUE(listsBsChanges(run(m.saveEverything()))) << "B's changes wait in memory";

    stuck.reset();
    clock.advance(AppModel::writeRetryInterval);
    EXPECT_TRUE(waitUntil([&] { return m.saveProblem().isEmpty(); })) << m.saveProblem().toStdString();
    EXPECT_TRUE(run(m.saveEverything()).isEmpty()) << run(m.saveEverything()).join(' ').toStdString();
    EXPECT_EQ(shown(m), own(1));
    run(m.logout());
    signInWithBooks(m, b);
    EXPECT_EQ(shown(m), own(2));
    run(m.logout());
    signInWithBooks(m, a);
    EXPECT_EQ(shown(m), own(1));
}

// A folder stands where A's files would be set aside: they go aside under
// numbered names as B signs in, and come back to A, and to A alone, at A's
// return; the folder stays a folder, and nothing is told as unreadable.
TEST_F(LearnerFilesFixture, AFolderInTheWayOfASetAsideNameSendsTheFileBesideItAndItComesBack)
{
    setOnline(true);
    AppModel &m = makeModel();
    signInWithBooks(m, a);
    addOwn(m, 1);
    run(m.logout());
    const QString digestA = DocumentsAccount::digestOf(a);
    const QStringList folders = {
        inDocuments(DocumentsAccount::archivedName(QStringLiteral("saved-items.json"), digestA)),
        inDocuments(DocumentsAccount::archivedName(QStringLiteral("wrong-answers.json"), digestA)),
        QDir(paths.supportDir)
            .filePath(DocumentsAccount::archivedName(QStringLiteral("exam_history.json"), digestA))};
    for (const QString &folder : folders)
        ASSERT_TRUE(QDir().mkpath(folder));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first set aside" : "set aside again");
        fake.clear();
        signInWithBooks(m, b);
        if (round == 0)
            addOwn(m, 2);
        EXPECT_EQ(shown(m), own(2));
        EXPECT_TRUE(sentTo(b) == sentOf(2) || round == 1) << sentTo(b).join(' ').toStdString();
        run(m.logout());

        fake.clear();
        signInWithBooks(m, a);
        EXPECT_EQ(shown(m), own(1)) << "A's numbered copies come back to A";
        EXPECT_EQ(sentTo(a), sentOf(1));
        EXPECT_TRUE(m.damagedFilesNotice().isEmpty()) << m.damagedFilesNotice().toStdString();
        for (const QString &folder : folders)
            EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        run(m.logout());
    }
}

} // namespace
} // namespace tanviro
