// The program as a process: its URL on the first stdout line, a clean exit
// on SIGTERM with a database that opens cleanly, accounts that outlive a
// restart on the same port and file, and a body of tiny chunks refused before
// it costs the process memory.

#include "api/tanviro_api.h"
#include "api/testing/await_outcome.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tanviro::service::testing {
namespace {

using tanviro::testing::outcome;

// Runs the service binary as a child process and judges it from outside, by its output, exit
// status, memory figures and HTTP answers. ServiceProcess starts the child in its constructor and
// ends it in its destructor, so a failed ASSERT leaves no process behind. A test reads firstLine()
// before it connects to a freshly chosen port, because the printed URL is where that port appears.
// The temporary folder is declared before the process that uses it, so the child is gone before
// its database file is removed.
class ServiceProcess
{
public:
    ServiceProcess(const QString &db, quint16 port)
    {
        m_process.start(QStringLiteral(TANVIRO_LOCAL_SERVICE_BINARY),
                        {QStringLiteral("--db"), db, QStringLiteral("--port"), QString::number(port)});
    }
    ~ServiceProcess()
    {
        // A child that a test has already ended is skipped. Otherwise the wait after kill() makes
        // sure the process is really gone before the destructor returns.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The first stdout line, or empty when none comes.
    QString firstLine()
    {
        // waitForReadyRead can return with half a line, so the loop goes on until a line feed is
        // buffered. The 10 s apply to each wait, and the loop also ends when the child exits
        // without printing.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

TEST(ServiceProgram, PrintsItsUrlEndsCleanlyOnSigtermAndKeepsAccounts)
{
    QTemporaryDir folder;
    const QString db = folder.filePath(QStringLiteral("service.sqlite"));
    // Kept outside the block because the restart further down must ask for the same port.
    quint16 port = 0;
    {
        ServiceProcess service(db, 0);
        const QString url = service.firstLine();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:(\\d+)/api/v1$")).match(url);
        ASSERT_TRUE(match.hasMatch()) << url.toStdString();
        port = static_cast<quint16>(match.captured(1).toUInt());

        TanviroAPI api{QUrl(url)};
        auto created = outcome(api.registerAccount(QStringLiteral("an@example.vn"), QStringLiteral("secret1"),
                                                   QStringLiteral("An"), QStringLiteral("N5"), std::nullopt,
                                                   std::nullopt, std::nullopt, std::nullopt, true));
        ASSERT_TRUE(created.value);
        auto code = outcome(api.sendVerificationCode(QStringLiteral("an@example.vn")));
        // Two levels are tested: whether the call gave a value at all, then whether that value
        // holds a code. The stderr check below dereferences both.
        ASSERT_TRUE(code.value && *code.value);

        service.process().terminate(); // SIGTERM
        ASSERT_TRUE(service.process().waitForFinished(10000));
        // A child ended by the signal's default action would be reported as CrashExit, so this
        // shows that the program handled SIGTERM itself.
        EXPECT_EQ(service.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(service.process().exitCode(), 0);
        // issueCode hands the code it returns to context.notice as well, so the code from the
        // reply must also be found in the child's error output.
        EXPECT_TRUE(service.process().readAllStandardError().contains(code.value->value().toUtf8()));
    }
    {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        check.setDatabaseName(db);
        ASSERT_TRUE(check.open());
        QSqlQuery integrity(check);
        ASSERT_TRUE(integrity.exec(QStringLiteral("PRAGMA integrity_check")) && integrity.next());
        EXPECT_EQ(integrity.value(0).toString(), QStringLiteral("ok"));
        integrity.finish();
        check.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery still using a connection when it is removed, which is
    // why both live in the block above.
    QSqlDatabase::removeDatabase(QStringLiteral("check"));

    ServiceProcess again(db, port);
    EXPECT_EQ(again.firstLine(), QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
    TanviroAPI api{QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port))};
    auto signedIn = outcome(api.login(QStringLiteral("an@example.vn"), QStringLiteral("secret1"),
                                      QStringLiteral("device-a"), QStringLiteral("macos"),
                                      QStringLiteral("Mac"), QStringLiteral("macOS"), true));
    ASSERT_TRUE(signedIn.value);
    EXPECT_EQ(signedIn.value->email, QStringLiteral("an@example.vn"));
}

// The most memory the process has held (VmHWM), in bytes; 0 when unknown.
qint64 peakMemory(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   20480 kB" loses its six-character key, then its unit, and 20480
        // * 1024 gives 20,971,520 bytes.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

TEST(ServiceProgram, RefusesABodyOfOneByteChunksAtItsHeadAndStaysSmall)
{
    QTemporaryDir folder;
    ServiceProcess service(folder.filePath(QStringLiteral("service.sqlite")), 0);
    const QUrl url(service.firstLine());
    ASSERT_TRUE(url.isValid());

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(url.port()));
    ASSERT_TRUE(socket.waitForConnected(10000));
    // One whole chunk follows the head but no closing chunk, so a service that waited for the
    // complete body would never answer.
    socket.write("POST /api/v1/sync/push HTTP/1.1\r\nHost: 127.0.0.1\r\nx-tanviro-client: tanviro-apple\r\n"
                 "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n1\r\n[\r\n");
    // Answered before the rest of the body is sent.
    QByteArray answer;
    while (!answer.contains("\r\n\r\n") && socket.waitForReadyRead(10000))
        answer += socket.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 411")) << answer.constData();
    EXPECT_TRUE(answer.contains("length_required")) << answer.constData();

    // The rest of 8,000,000 one-byte chunks, sent anyway: dropped unread.
    const qsizetype chunksPerWrite = 100'000;
    QByteArray chunks;
    for (qsizetype i = 0; i < chunksPerWrite; ++i)
        chunks += "1\r\na\r\n";
    // Counting starts at 1 for the "[" already sent. Each round adds 100,000 chunks of six bytes,
    // 600,000 bytes in all, so at most 80 rounds run, and fewer when the service closes the
    // connection.
    for (int sent = 1; sent < 8'000'000 && socket.state() == QAbstractSocket::ConnectedState;
         sent += chunksPerWrite) {
        socket.write(chunks);
        socket.waitForBytesWritten(2000);
    }
    socket.abort();

    // Read while the child still runs, since its /proc entry goes away with it.
    const qint64 peak = peakMemory(service.process().processId());
    // Without this, the 0 that stands for an unreadable figure would pass the upper bound below.
    ASSERT_GT(peak, 0);
    EXPECT_LT(peak, 200LL * 1024 * 1024);
    TanviroAPI api{url};
    EXPECT_TRUE(outcome(api.health()).value);
}

TEST(ServiceProgram, RefusesToStartWithoutADatabase)
{
    QProcess process;
    process.start(QStringLiteral(TANVIRO_LOCAL_SERVICE_BINARY), {});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardError().contains("--db"));
}

} // namespace
} // namespace tanviro::service::testing
