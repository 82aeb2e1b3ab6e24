// The application itself (the program a learner starts) on an X server of
// its own that ends while the main window is drawing: eight runs, each of
// which ends once with a plain status, never by a signal, and leaves the
// files it had written as they were. Each run starts its own Xvfb; the
// launcher gives them a private session bus.

#include "service_process.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace tanviro::e2e {
namespace {

constexpr int waitMs = 60000;

// An X server of its own (Xvfb on the first free display), ended by end().
class XServer
{
public:
    XServer()
    {
        // Xvfb writes the display it took to the descriptor it is given.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
        while (!m_process.canReadLine() && m_process.waitForReadyRead(waitMs)) {
        }
        const QByteArray number = m_process.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~XServer() { end(); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Empty when the server did not start.
    const QString &display() const { return m_display; }

    void end()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(waitMs))
            m_process.kill();
    }

private:
    QProcess m_process;
    QString m_display;
};

// A checksum of what the X server shows on its screen, read from the root
// window; none when the server cannot be read.
std::optional<quint64> screenChecksum(xcb_connection_t *connection)
{
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_get_image_reply_t *image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                          screen->width_in_pixels, screen->height_in_pixels, ~0u),
                            nullptr);
    if (!image)
        return std::nullopt;
    const uint8_t *bytes = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    quint64 sum = 1469598103934665603ull;
    for (int i = 0; i < length; ++i)
        sum = (sum ^ bytes[i]) * 1099511628211ull;
    std::free(image);
    return sum;
}

// Waits until the screen has shown `frames` new pictures one after another:
// the main window is up and drawing (the sign-in page's ring turns), so the
// render thread is swapping buffers when the server goes. False when it has
// not within a minute.
bool waitForFramesDrawn(const QString &display, int frames)
{
    xcb_connection_t *connection = xcb_connect(display.toLatin1().constData(), nullptr);
    const QDeadlineTimer deadline(waitMs);
    std::optional<quint64> last;
    int changes = 0;
    while (!xcb_connection_has_error(connection) && changes < frames && !deadline.hasExpired()) {
        const std::optional<quint64> shown = screenChecksum(connection);
        if (last && shown && *shown != *last)
            ++changes;
        last = shown;
        QThread::msleep(20);
    }
    xcb_disconnect(connection);
    return changes >= frames;
}

nlohmann::json jsonIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
}

TEST(DisplayLoss, TheXServerEndingUnderTheApplicationEndsItOnceWithAPlainStatus)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ServiceProcess service(dir.filePath(QStringLiteral("service.sqlite")));
    ASSERT_TRUE(service.started());
    for (int run = 1; run <= 8; ++run) {
        SCOPED_TRACE(run);
        const QDir home(dir.filePath(QStringLiteral("home-%1").arg(run)));
        for (const char *folder : {"data/tanviro", "config", "cache", "runtime"})
            ASSERT_TRUE(home.mkpath(QString::fromLatin1(folder)));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A grade queued before this start: the start reads it, and it stays.
        const QString queue = home.filePath(QStringLiteral("data/tanviro/pending_sync.json"));
        const QByteArray queued =
            R"([{"id":"A","item_key":"vocab:1","rating":"good","reviewed_at":1772352930}])";
        {
            QFile file(queue);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(queued);
        }

        XServer server;
        ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("TANVIRO_API_BASE"), service.baseUrl().toString());
        environment.insert(QStringLiteral("TANVIRO_STROKES_BASE"),
                           service.baseUrl().adjusted(QUrl::RemovePath).toString());
        QProcess application;
        application.setProcessEnvironment(environment);
        application.setProcessChannelMode(QProcess::MergedChannels);
        application.start(QStringLiteral(TANVIRO_BINARY), QStringList());
        ASSERT_TRUE(application.waitForStarted(waitMs));
        ASSERT_TRUE(waitForFramesDrawn(server.display(), 3))
            << "the main window drew no frames: " << application.readAll().constData();

        server.end();
        ASSERT_TRUE(application.waitForFinished(waitMs)) << "the application did not end";
        const QByteArray output = application.readAll();
        EXPECT_EQ(application.exitStatus(), QProcess::NormalExit)
            << "ended by a signal: " << output.constData();
        EXPECT_EQ(application.exitCode(), 1) << output.constData();

        const nlohmann::json settings = jsonIn(home.filePath(QStringLiteral("config/tanviro/settings.json")));
        ASSERT_TRUE(settings.is_object()) << "the settings file is whole";
        EXPECT_TRUE(settings.contains("tanviro_device_id")) << settings.dump();
        QFile file(queue);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), queued);
    }
}

} // namespace
} // namespace tanviro::e2e
