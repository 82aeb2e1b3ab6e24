// Appends grades to a widget review queue file as another process would:
// widget_append_helper <file> <count> appends vocab:0 ... vocab:<count-1>.
#include "passive/widget_review_queue.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    const tanviro::WidgetReviewQueue queue(args.at(1));
    const int count = args.at(2).toInt();
    for (int i = 0; i < count; ++i)
        queue.append({QStringLiteral("vocab:%1").arg(i), 3, QDateTime::currentDateTimeUtc()});
    return 0;
}
