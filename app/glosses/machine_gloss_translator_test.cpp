/*
 * Runs the translator against a scripted engine and a real cache file in a temporary folder. Tests
 * set the fake engine's answers, run translate to its end, and then compare three things: the
 * returned map, the engine's count of sessions and batches, and the JSON left on disk. The session
 * count is how a test tells a cache hit from a new translation.
 */
#include "glosses/machine_gloss_translator.h"
#include "glosses/testing/fake_translation_engine.h"

#include <QCoro/QCoroTask>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace tanviro {
namespace {

using testing::FakeEngine;

// GoogleTest builds a new fixture for each test, so no test sees another's folder, file or engine
// counts.
class MachineGlossTranslatorTest : public ::testing::Test
{
protected:
    // Must stay declared before path, whose initialiser uses it.
    QTemporaryDir dir;
    // Shared with the translator, so a test can change the engine's answers or read its counts
    // after make().
    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
    // The tanviro subfolder does not exist at first, so a first write also has to create it.
    QString path = dir.filePath(QStringLiteral("tanviro/mt_glosses.json"));

    MachineGlossTranslator make() { return MachineGlossTranslator(path, engine); }

    static QHash<QString, QString> run(MachineGlossTranslator &translator, QStringList texts, QString target,
                                       QString source = QStringLiteral("vi"))
    {
        // Blocks until the coroutine has finished, so the checks that follow see the final cache
        // and file.
        return QCoro::waitFor(translator.translate(std::move(texts), std::move(target), std::move(source)));
    }

    // Gives JSON null when the file cannot be opened, which equals none of the expected objects
    // and so fails the comparison.
    nlohmann::json fileJson() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        return nlohmann::json::parse(file.readAll().toStdString());
    }

    // Returns void because ASSERT_TRUE needs that; a failed assertion leaves only this helper, not
    // the calling test. Opening with WriteOnly truncates, so old content is replaced.
    void writeFile(const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(MachineGlossTranslatorTest, TranslatesOnceAndStoresUnderTargetAndText)
{
    auto translator = make();
    EXPECT_FALSE(QFileInfo::exists(path)); // the folder is created by the first write

    const auto first = run(translator, {"học sinh", "giáo viên"}, "ko");
    EXPECT_EQ(first, (QHash<QString, QString>{{"học sinh", "T(học sinh)"}, {"giáo viên", "T(giáo viên)"}}));
    EXPECT_EQ(fileJson(), (nlohmann::json{{"ko|học sinh", "T(học sinh)"}, {"ko|giáo viên", "T(giáo viên)"}}));

    // Everything cached: no session, and the file is not rewritten.
    QFile::remove(path);
    // The source is now "en" instead of "vi" and the entry is still found, because the key holds
    // only the target and the text. The file was removed first so that any rewrite would show.
    const auto again = run(translator, {"học sinh"}, "ko", "en");
    EXPECT_EQ(again, (QHash<QString, QString>{{"học sinh", "T(học sinh)"}}));
    EXPECT_EQ(engine->sessions, 1);
    EXPECT_FALSE(QFileInfo::exists(path));

    // Another target is another entry.
    run(translator, {"học sinh"}, "th");
    // Two entries for ko and one for th.
    EXPECT_EQ(translator.cache().size(), 3);
    EXPECT_TRUE(translator.cache().contains("th|học sinh"));
}

TEST_F(MachineGlossTranslatorTest, OnlyMissingTextsAreRequestedInInputOrderDuplicatesIncluded)
{
    auto translator = make();
    // Puts "ko|a" in the cache and makes batch 0, so the call under test is batch 1.
    run(translator, {"a"}, "ko");
    const auto result = run(translator, {"b", "a", "b"}, "ko");
    ASSERT_EQ(engine->batches.size(), 2u);
    const auto &batch = engine->batches[1];
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0].sourceText, "b");
    EXPECT_EQ(batch[0].clientIdentifier, "ko|b");
    EXPECT_EQ(batch[1].sourceText, "b");
    // Three inputs give two entries, since the result is keyed by source text and both "b" answers
    // land on the same key.
    EXPECT_EQ(result.size(), 2);
}

TEST_F(MachineGlossTranslatorTest, EmptyBlankOrUnchangedTranslationsAreDropped)
{
    // Three answers for four texts. They are paired by position, so "unanswered" gets none; the
    // first trims to nothing, the second equals its source, and the third is stored trimmed as
    // "kept".
    engine->reply = [](const std::vector<TranslationRequest> &) {
        return std::optional<QStringList>({"  \n", "same", "  kept\n"});
    };
    auto translator = make();
    const auto result = run(translator, {"blank", "same", "trimmed", "unanswered"}, "en");
    EXPECT_EQ(result, (QHash<QString, QString>{{"trimmed", "kept"}}));
    // Dropped texts are not cached either, so a later call would request them again.
    EXPECT_EQ(fileJson(), (nlohmann::json{{"en|trimmed", "kept"}}));
}

TEST_F(MachineGlossTranslatorTest, FailuresLeaveOnlyCacheHits)
{
    auto translator = make();
    run(translator, {"a"}, "ko");

    // Preparation fails after the cache hits have been collected, so "a" is still returned.
    engine->prepares = false;
    EXPECT_EQ(run(translator, {"a", "b"}, "ko"), (QHash<QString, QString>{{"a", "T(a)"}}));

    engine->prepares = true;
    // No list at all stands for a batch that failed as a whole, unlike a list that is too short.
    engine->reply = [](const std::vector<TranslationRequest> &) { return std::optional<QStringList>(); };
    EXPECT_EQ(run(translator, {"a", "b"}, "ko"), (QHash<QString, QString>{{"a", "T(a)"}}));
    EXPECT_FALSE(translator.cache().contains("ko|b"));

    // An unsupported pair answers nothing, not even what is cached.
    engine->answer = LanguageAvailability::unsupported;
    EXPECT_TRUE(run(translator, {"a"}, "ko").isEmpty());
    EXPECT_FALSE(QCoro::waitFor(translator.isSupported("ko", "vi")));
    engine->answer = LanguageAvailability::supported;
    EXPECT_TRUE(QCoro::waitFor(translator.isSupported("ko", "vi")));
}

TEST_F(MachineGlossTranslatorTest, EmptyInputAsksOnlyForAvailabilityAndWritesNothing)
{
    auto translator = make();
    EXPECT_TRUE(run(translator, {}, "ko").isEmpty());
    EXPECT_EQ(engine->sessions, 0);
    // The load is attempted before anything else and counts as done even though there is no file.
    EXPECT_TRUE(translator.loaded());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(MachineGlossTranslatorTest, ExistingFileIsReadOnceAndReused)
{
    writeFile(R"({"ko|a": "가"})");
    auto translator = make();
    EXPECT_FALSE(translator.loaded());
    EXPECT_EQ(run(translator, {"a"}, "ko"), (QHash<QString, QString>{{"a", "가"}}));
    EXPECT_EQ(engine->sessions, 0);

    // Ignored because this instance has already loaded. "b" is therefore translated anew, and the
    // write that follows puts the whole in-memory cache in place of this content: "ko|a" returns
    // and "나" is lost.
    writeFile(R"({"ko|b": "나"})"); // not read again by this instance
    run(translator, {"b"}, "ko");
    EXPECT_EQ(engine->sessions, 1);
    EXPECT_EQ(fileJson(), (nlohmann::json{{"ko|a", "가"}, {"ko|b", "T(b)"}}));
}

TEST_F(MachineGlossTranslatorTest, MalformedFileIsSetAsideAndReplacedByTheNextWrite)
{
    // One input for each way of failing: valid JSON that is not an object, an object with a value
    // that is not a text, and bytes that are not JSON.
    for (const QByteArray &bytes :
         {QByteArray("[\"ko|a\"]"), QByteArray("{\"ko|a\": 1}"), QByteArray("{oops")}) {
        SCOPED_TRACE(bytes.toStdString());
        writeFile(bytes);
        // Cleared so that the copy found below is the one set aside in this round.
        QFile::remove(path + ".unreadable");
        // A new instance each round, because an instance reads its file only once.
        auto translator = make();
        run(translator, {"a"}, "ko");
        EXPECT_EQ(fileJson(), (nlohmann::json{{"ko|a", "T(a)"}}));
        QFile aside(path + ".unreadable");
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), bytes);
        QFile::remove(path);
    }
}

TEST(NoTranslationEngine, TranslatesNothing)
{
    QTemporaryDir dir;
    // No engine is passed, so the constructor falls back to NoTranslationEngine.
    MachineGlossTranslator translator(dir.filePath("mt_glosses.json"));
    EXPECT_TRUE(QCoro::waitFor(translator.translate({"học sinh"}, "ko", "vi")).isEmpty());
    EXPECT_FALSE(QCoro::waitFor(translator.isSupported("ko", "vi")));
    // Only the end of the path is compared, as the data folder differs between machines.
    EXPECT_TRUE(MachineGlossTranslator::defaultFilePath().endsWith("/tanviro/mt_glosses.json"));
}

} // namespace
} // namespace tanviro
