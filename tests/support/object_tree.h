#pragma once

// The objects of a Qt Quick scene as the screens' tests look them up by name.

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace tanviro::testing {

// Every object under `root` (a window stands for its content item and
// itself), breadth first: each object's children and, for items, their child
// items too, where the contents of popups hang (in the window's overlay) and
// which an object declared inside an item is not.
inline QList<QObject *> objectsUnder(QObject *root)
{
    QList<QObject *> found;
    QList<QObject *> queue{root};
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        queue.append(window->contentItem());
    QSet<QObject *> seen;
    while (!queue.isEmpty()) {
        QObject *object = queue.takeFirst();
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        found.append(object);
        queue.append(object->children());
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems())
                queue.append(child);
        }
    }
    return found;
}

} // namespace tanviro::testing
