#pragma once

#include <QQuickStyle>
#include <QQuickWindow>

namespace tanviro::bench {

// Before the first window of a screen benchmark: the software scene graph
// and the controls' style, once per run.
inline void prepareQuick()
{
    static const bool prepared = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    (void)prepared;
}

} // namespace tanviro::bench
