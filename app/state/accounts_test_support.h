// The fixture of the tests of several learners on one machine and of the
// account's deletion: signing learners in and out against the fake service,
// grading, keeping words and finishing exams, and reading what this computer
// holds of an account.
#pragma once

#include "state/app_model_test_support.h"

#include "api/testing/await_outcome.h"
#include "bridge/core_bridge.h"
#include "records/exam.h"
#include "stores/documents_account.h"
#include "stores/exam_history.h"
#include "stores/learner_test_support.h"
#include "stores/review_cache.h"
#include "stores/saved_items_store.h"
#include "stores/streak_store.h"
#include "stores/study_store.h"
#include "stores/sync_store.h"
#include "stores/wrong_answer_book.h"

namespace tanviro::testing {

inline const QByteArray kAccountsPushReply =
    R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":0,"updated_cards":[]})";

// What this computer holds of an account whose deletion a kill cut short:
// a word graded into the vault (its log queued until a push), a word kept, a
// question missed and an exam finished.
struct Held
{
    int saved = 0;
    int missed = 0;
    qsizetype exams = 0;
    std::size_t queued = 0;
    qint64 vaultReps = -1; // -1: the vault has no row of the graded word
    bool cached = false;

    friend bool operator==(const Held &, const Held &) = default;
    friend std::ostream &operator<<(std::ostream &out, const Held &held)
    {
        return out << "saved " << held.saved << ", missed " << held.missed << ", exams " << held.exams
                   << ", queued " << held.queued << ", vault reps " << held.vaultReps << ", cached "
                   << held.cached;
    }
};
inline const Held everything{1, 1, 1, 1, 1, true};
inline const Held nothing{0, 0, 0, 0, -1, false};

class AccountsFixture : public AppModelFixture
{
protected:
    void answerSignIn(const QString &email)
    {
        fake.answerJson("POST", "/api/v1/auth/login", userJson(email));
        fake.answerJson("POST", "/api/v1/auth/logout", R"({"success":true})");
    }

    void setOnline(bool online)
    {
        if (online)
            fake.answerJson("POST", "/api/v1/sync/push", kAccountsPushReply);
        else
            fake.answer("POST", "/api/v1/sync/push", dropped());
    }

    // Grades one new card and answers its log's id once it is queued.
    QString grade(AppModel &m)
    {
        Card card;
        card.itemKey = QStringLiteral("vocab:%1").arg(++m_cards);
        card.expression = QStringLiteral("語");
        card.level = QStringLiteral("N5");
        card.memory = MemoryState::fresh(clock.now());
        m.recordReview(card, Rating::good);
        run(m.finishPendingWork());
        const auto logs = run(m.sync().pending());
        return logs.empty() ? QString() : logs.back().id;
    }

    // The ids of the logs the pushes since the last clear carried for `email`.
    QStringList pushedFor(const QString &email) const
    {
        QStringList ids;
        for (const auto &request : fake.requests()) {
            if (request.rawPath != "/api/v1/sync/push")
                continue;
            const auto body = nlohmann::json::parse(request.body.toStdString());
            if (body["user_id"] != email.toStdString())
                continue;
            for (const auto &log : body["new_logs"])
                ids.append(QString::fromStdString(log["id"].get<std::string>()));
        }
        return ids;
    }

    void signIn(AppModel &m, const QString &email)
    {
        answerSignIn(email);
        run(m.login(email, QStringLiteral("secret")));
        ASSERT_TRUE(m.isLoggedIn());
    }

    // A model online with `email` signed in.
    AppModel &signedInModel(const QString &email)
    {
        setOnline(true);
        AppModel &m = makeModel();
        signIn(m, email);
        return m;
    }

    // A finished N5 exam of `correct` out of 15, `minute` minutes after the hour.
    ExamResult finishExam(AppModel &m, qint64 correct, int minute)
    {
        ExamResult result{QUuid::createUuid(),
                          QStringLiteral("N5"),
                          std::nullopt,
                          correct,
                          15,
                          600,
                          {},
                          clock.now().addSecs(60 * minute)};
        run(m.examHistory().add(result));
        return result;
    }

    // Saves the word `id` and misses the question `questionId`.
    void keepWordAndMiss(AppModel &m, const QString &id, qint64 questionId)
    {
        m.savedItems().toggle(SavedKind::vocab, id, QStringLiteral("語"), QString(), QStringLiteral("từ"),
                              QStringLiteral("N5"));
        m.wrongBook().record({questionOf(questionId)}, {1});
    }

    // An N5 question whose right answer is the second of two.
    static ExamQuestionDTO questionOf(qint64 id)
    {
        ExamQuestionDTO question;
        question.id = id;
        question.level = QStringLiteral("N5");
        question.task = QStringLiteral("vocab");
        question.options = {QStringLiteral("a"), QStringLiteral("b")};
        question.correctAnswer = 1;
        return question;
    }

    // Every file of the account on this computer, in place or set aside
    // (named by its digest), with its bytes.
    QMap<QString, QByteArray> filesNamingAccount(const QString &email) const
    {
        const QString digest = DocumentsAccount::digestOf(email);
        QMap<QString, QByteArray> files;
        for (const QString &folder : {paths.supportDir, paths.documentsDir}) {
            const QDir dir(folder);
            for (const QString &name : dir.entryList({QStringLiteral("*") + digest + QStringLiteral("*")},
                                                     QDir::Files | QDir::Hidden)) {
                QFile file(dir.filePath(name));
                files.insert(dir.filePath(name),
                             file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
            }
        }
        return files;
    }

    // Another computer: no model, new folders and settings, nothing in the
    // session vault.
    void newComputer()
    {
        model.reset();
        settle(20);
        paths = AppPaths::under(QDir(m_dir.path()).filePath(QString::number(++m_computers)));
        settings = InMemorySettingsStore();
        vault.setStoredJson(std::nullopt);
    }

    // The sync queue files here, in place or set aside, that hold `text`
    // (a log's id).
    QStringList queueFilesHolding(const QString &text) const
    {
        QStringList holding;
        const QDir data(paths.supportDir);
        for (const QString &name : data.entryList({QStringLiteral("pending_sync.json*")}, QDir::Files)) {
            QFile file(data.filePath(name));
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                holding.append(name);
        }
        return holding;
    }

    // What this computer holds of the account of deletionCutShort.
    Held heldHere(AppModel &m)
    {
        const auto state = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("1"));
        return {m.savedItems().count(),
                m.wrongBook().total(),
                run(m.examHistory().count()),
                run(m.sync().pending()).size(),
                state && state.value() ? state.value()->reps : -1,
                run(m.reviewCache().snapshot()).contains(QStringLiteral("vocab:1"))};
    }

    // On a computer of its own (new folders and settings, nothing in the
    // session vault), `email` signs in, grades "vocab:1", keeps a word,
    // misses a question and finishes an exam, then asks for the account's
    // deletion. The service deletes it, and Tanviro is killed before its
    // answer is here: the model goes with the call under way, and what it
    // has written stays as it is.
    void deletionCutShort(const QString &email)
    {
        newComputer();
        setOnline(true);
        AppModel &m = makeModel();
        signIn(m, email);
        ASSERT_TRUE(CoreBridge::vaultReady());
        Card word = testing::wordCard(QStringLiteral("1"), clock.now());
        ASSERT_TRUE(CoreBridge::vaultUpsert(word));
        StudyStore study(clock, m.vaultCalls());
        study.onCardRated = [&m](const Card &card, Rating rating) { m.recordReview(card, rating); };
        study.start({word}, StudyStore::Mode::flashcard);
        study.rate(Rating::good, clock.now());
        keepWordAndMiss(m, QStringLiteral("7"), 7);
        finishExam(m, 3, 1);
        run(m.finishPendingWork());
        ASSERT_EQ(heldHere(m), everything);

        fake.answer("DELETE", QByteArray("/api/v1/user/") + email.toUtf8(),
                    reply(200, R"({"status":"deleted"})", true));
        auto deleting = m.deleteAccount(QStringLiteral("secret"), std::nullopt);
        ASSERT_TRUE(fake.waitForHeld(1));
        model.reset();
        fake.releaseAll();
        fake.clear();
    }

    // The next start on that computer, with the session its vault kept.
    AppModel &startAgain()
    {
        auto loading = vault.load();
        return makeModel(run(std::move(loading)));
    }

    // The address of the deletion recorded for `email`'s, if any.
    std::optional<QString> deletionRecorded(const QString &email)
    {
        const std::optional<AccountDeletionRecord> record = AccountDeletionRecords(settings).find(email);
        return record ? std::optional(record->email) : std::nullopt;
    }

    int m_cards = 0;
    int m_computers = 0;
};

// What the sign-in screen says once a start has finished such a deletion.
inline const QString deletionCompleted =
    QStringLiteral("The account deletion begun before Tanviro closed was completed on this computer.");

} // namespace tanviro::testing
