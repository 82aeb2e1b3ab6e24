// Entry point of the application layer's benchmark binary: Google Benchmark
// inside a QGuiApplication on the offscreen platform, so that stores, coroutines
// and (later) QML items have an event loop. After the run it prints, for every
// pair of sizes measured (names ending "/<small>" and "/<large>"), the ratio of
// their times per iteration.
#include "ratio_reporter.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

// The application's QML modules are linked in statically: their plugins are
// imported here, once for every benchmark that builds a window.
Q_IMPORT_QML_PLUGIN(TanviroPlugin)
Q_IMPORT_QML_PLUGIN(Tanviro_DesignPlugin)

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("tanviro-bench"));
    QGuiApplication::setApplicationName(QStringLiteral("tanviro-bench"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    tanviro::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
