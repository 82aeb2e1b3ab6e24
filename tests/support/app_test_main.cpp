// Entry point of every application-layer test binary: GoogleTest inside a
// QCoreApplication, so QCoro tasks, timers and sockets have an event loop.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("tanviro-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tanviro-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
