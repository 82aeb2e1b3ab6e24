// A signed-out AppModel on temporary folders, an in-memory settings store and
// session vault, a manual clock and the loopback fake service.
#pragma once

#include "api/tanviro_api.h"
#include "api/testing/fake_service.h"
#include "bridge/core_bridge.h"
#include "glosses/machine_gloss_translator.h"
#include "platform/account/session_vault.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "records/courses.h"
#include "records/language_study.h"
#include "records/sync.h"
#include "state/app_model.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tanviro::testing {

inline const QDateTime kModelNow = QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

inline QByteArray userJson(const QString &email, const QString &provider = QStringLiteral("local"),
                           const QString &token = QStringLiteral("tok-1"), bool verified = true,
                           const QString &theme = QString())
{
    nlohmann::json user = {{"id", 7},
                           {"email", email.toStdString()},
                           {"name", "An"},
                           {"provider", provider.toStdString()},
                           {"target_level", "N5"},
                           {"session_token", token.toStdString()},
                           {"email_verified", verified}};
    if (!theme.isEmpty())
        user["theme_pref"] = theme.toStdString();
    return QByteArray::fromStdString(user.dump());
}

inline UserDTO userOf(const QString &email, const QString &provider = QStringLiteral("local"))
{
    return UserDTO::fromJson(nlohmann::json::parse(userJson(email, provider).toStdString()));
}

// A never-reviewed word card "vocab:<id>".
inline Card wordCard(const QString &id, const QDateTime &now)
{
    Card card;
    card.itemKey = QStringLiteral("vocab:") + id;
    card.expression = QStringLiteral("語") + id;
    card.meaning = QStringLiteral("từ ") + id;
    card.level = QStringLiteral("N5");
    card.memory = MemoryState::fresh(now);
    return card;
}

// A state synced in a push's reply as the service sends it: `reps` reviews
// (none: the progress reset at `updatedAt`), due on 12 March 2026.
inline nlohmann::json syncedState(const QString &itemKey, qint64 reps, const char *updatedAt,
                                  std::optional<const char *> lastReview)
{
    nlohmann::json state = {{"item_key", itemKey.toStdString()},
                            {"stability", reps == 0 ? 0.0 : 3.5 * double(reps)},
                            {"difficulty", reps == 0 ? 0 : 5},
                            {"fsrs_state", reps == 0 ? 0 : 2},
                            {"reps", reps},
                            {"lapses", 0},
                            {"due_date", "2026-03-12T00:00:00Z"},
                            {"updated_at", updatedAt}};
    if (lastReview)
        state["last_review"] = *lastReview;
    return state;
}

// The state a grade given here gave the card, as the push's reply brings it
// back: the vault's, stamped at its review (null when the vault lacks it).
inline nlohmann::json gradedState(const QString &itemKey)
{
    const auto id = VaultItemId::split(itemKey);
    if (!id)
        return nullptr;
    const auto state = CoreBridge::vaultState(id->itemType, id->itemKey);
    if (!state || !state.value())
        return nullptr;
    const MemoryState memory = state.value()->memoryState();
    return CardSyncDTO::of(itemKey, memory, memory.lastReview.value_or(QDateTime()))
        .toJson(DateStrategy::rfc3339);
}

// The state a grade given here comes back with from the service, which works
// it out from the grade's review log and stamps the card with that log's time
// `loggedAt`: the vault's state, reviewed then (null when the vault lacks it).
inline nlohmann::json loggedState(const QString &itemKey, const QDateTime &loggedAt)
{
    const auto id = VaultItemId::split(itemKey);
    if (!id)
        return nullptr;
    const auto state = CoreBridge::vaultState(id->itemType, id->itemKey);
    if (!state || !state.value() || !state.value()->memoryState().lastReview)
        return nullptr;
    MemoryState memory = state.value()->memoryState();
    memory.due = loggedAt.addSecs(memory.lastReview->secsTo(memory.due));
    memory.lastReview = loggedAt;
    return CardSyncDTO::of(itemKey, memory, loggedAt).toJson(DateStrategy::rfc3339);
}

// Records as the service sends a list of them.
template <typename Record> QByteArray wireList(const std::vector<Record> &records)
{
    nlohmann::json array = nlohmann::json::array();
    for (const Record &record : records)
        array.push_back(nlohmann::json(record.toJson()));
    return QByteArray::fromStdString(array.dump());
}

// A collocation of an N5 lesson, around the word `head`.
inline CollocationDTO lessonCollocation(qint64 id, const char *head, const char *expression, qint64 lessonNo)
{
    CollocationDTO c;
    c.id = id;
    c.vocabExpr = QString::fromUtf8(head);
    c.expression = QString::fromUtf8(expression);
    c.meaningVi = QStringLiteral("nghĩa");
    c.level = QStringLiteral("N5");
    c.lessonNo = lessonNo;
    return c;
}

// The N5 lesson `lessonNo` with the one word 食べる ("vocab:11"), its
// collocations and the verb pair 開く ↔ 開ける, as the fake service answers them.
inline void answerLesson(FakeService &fake, qint64 lessonNo, const std::vector<CollocationDTO> &collocations)
{
    LessonWorkspaceDTO lesson;
    lesson.courseId = QStringLiteral("jlpt-n5");
    lesson.lessonNo = lessonNo;
    lesson.title = QStringLiteral("L%1").arg(lessonNo);
    LessonVocabItemDTO eat;
    eat.id = QStringLiteral("11");
    eat.expr = QStringLiteral("食べる");
    eat.reading = QStringLiteral("たべる");
    eat.meaning = QStringLiteral("ăn");
    lesson.vocab.push_back(eat);
    fake.answerJson("GET", QByteArray("/api/v1/courses/jlpt-n5/lessons/") + QByteArray::number(lessonNo),
                    QByteArray::fromStdString(nlohmann::json(lesson.toJson()).dump()));
    fake.answerJson("GET", "/api/v1/collocations", wireList(collocations));
    WordPairDTO pair;
    pair.id = 1;
    pair.pairType = QStringLiteral("jidoushi_tadoushi");
    pair.typeLabel = QStringLiteral("Tự/tha");
    pair.targetWord = QStringLiteral("開く");
    pair.targetMeaning = QStringLiteral("mở");
    pair.partnerWord = QStringLiteral("開ける");
    pair.partnerMeaning = QStringLiteral("mở ra");
    pair.level = QStringLiteral("N5");
    pair.lessonNo = lessonNo;
    fake.answerJson("GET", "/api/v1/word-pairs", wireList(std::vector<WordPairDTO>{pair}));
}

// A canned answer of the fake service, optionally held until released.
inline CannedReply reply(int status, const QByteArray &body, bool hold = false)
{
    CannedReply canned;
    canned.status = status;
    canned.body = body;
    canned.hold = hold;
    return canned;
}

// A connection closed without an answer.
inline CannedReply dropped()
{
    CannedReply canned;
    canned.dropConnection = true;
    return canned;
}

// Runs a task that does not throw to its end.
template <typename T> T run(QCoro::Task<T> task)
{
    return QCoro::waitFor(task);
}
inline void run(QCoro::Task<void> task)
{
    QCoro::waitFor(task);
}

// Lets queued work (the model's launch tasks, posted callbacks, store
// workers) run for a moment.
inline void settle(int ms = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The limit only ends a wait that will never be met; a sanitizer build on a
// loaded machine may take several seconds for what takes milliseconds here.
inline bool waitUntil(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class AppModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        paths = AppPaths::under(m_dir.path());
    }

    void TearDown() override
    {
        model.reset();
        settle(20);
    }

    AppModel &makeModel(std::optional<UserDTO> restored = std::nullopt, bool letLaunchTasksRun = true)
    {
        if (!api)
            api = std::make_unique<TanviroAPI>(fake.url());
        if (!translator)
            translator = std::make_unique<MachineGlossTranslator>(QDir(m_dir.path()).filePath("mt.json"));
        AppModel::Environment environment{paths,
                                          settings,
                                          clock,
                                          vault,
                                          std::move(restored),
                                          api.get(),
                                          translator.get(),
                                          QStringLiteral("test-host")};
        environment.vaultName = vaultName;
        model = std::make_unique<AppModel>(std::move(environment));
        if (letLaunchTasksRun)
            settle();
        return *model;
    }

    QString file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    QTemporaryDir m_dir;
    AppPaths paths;
    InMemorySettingsStore settings;
    ManualClock clock{kModelNow};
    InMemorySessionVault vault;
    FakeService fake;
    std::unique_ptr<TanviroAPI> api;
    std::unique_ptr<MachineGlossTranslator> translator;
    std::unique_ptr<AppModel> model;
    QString vaultName; // how the model opens its vault; empty: its file
};

} // namespace tanviro::testing
