#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The pitch graph's geometry and spoken description for QML, over an
// analysis as pitchInfoValue() gives it. Stateless; reached from QML as the
// singleton `PitchGraph`.
class PitchGraph : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PitchGraph(QObject *parent = nullptr) : QObject(parent) {}

    // {line: [points], dots: [{x, y, size, kernel}], moras: [{x, y, text}],
    // mark: {x, y, text}} in a box of the given size.
    Q_INVOKABLE static QVariantMap layout(const QVariantMap &info, qreal width, qreal height);
    Q_INVOKABLE static QString accessibilityText(const QVariantMap &info);
};

} // namespace tanviro
