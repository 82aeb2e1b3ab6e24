/*
 * Builds the whole stack in a temporary folder and speaks one word through it, to check the cache
 * folder, the recogniser's absence and the end of speech.
 */
#include "speech_services.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tanviro;

TEST(SpeechServicesTest, WiresTheLinuxStack)
{
    QTemporaryDir root;
    const AppPaths paths = AppPaths::under(root.path());
    // A base where nothing answers: the engine falls back to the local voice.
    SpeechServices services(QUrl(QStringLiteral("http://127.0.0.1:9/api/v1")), paths,
                            SystemClock::instance());
    EXPECT_TRUE(QDir(paths.cacheDir + "/tts").exists());
    EXPECT_FALSE(services.recognizer().isAvailable());

    QSignalSpy changes(&services.tts(), &JapaneseTTS::speakingTextChanged);
    services.tts().speak(QStringLiteral("はい"), 1.5f);
    EXPECT_TRUE(services.tts().isSpeaking());
    // qWaitFor runs the event loop while it polls, for at most 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services.tts().isSpeaking(); }, 20000));
}
