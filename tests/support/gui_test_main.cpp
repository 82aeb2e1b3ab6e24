// Entry point of the test programs whose cases lay out text or draw with
// fonts (pages, PDF files): GoogleTest inside a QGuiApplication on the
// offscreen platform. A program links it before the application tests'
// main, whose QCoreApplication could not lay out text.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("tanviro-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tanviro-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
