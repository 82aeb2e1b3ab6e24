#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

class QQuickWindow;

// What the layout check reads of a window as it stands (the context property
// `layoutProbe` of the Qt Quick tests): the place, size and colours of every
// item drawn, and the findings of its rules:
// - "size": a visible text or control narrower or lower than 1 px;
// - "reach": a visible text, control, picture or filled shape outside the
//   window, or cut off by a pane that clips it, where no scrolling view can
//   bring it into view (a vertical one by the wheel, a sideways one by its
//   visible scroll bar);
// - "card": one lying outside the card, pane or control that holds it;
// - "overlap": two visible texts of one layer (the window, or one open popup)
//   drawn over each other;
// - "column": a named column narrower than its width;
// - "contrast": a text below 4.5:1 (3:1 from 24 px, or 19 px bold) against
//   the nearest opaque colour behind it, the translucent fills between
//   blended over it.
// Runs on the GUI thread; reads the scene only.
class LayoutProbe : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The findings, one map each: `rule`, `name` (the item's object name, else
    // its text or its control's), `within` (the nearest named ancestors) and
    // `figure` (what was measured); a contrast finding adds `ratio`,
    // `required`, `textColour`, `drawnColour` (the text's colour blended at
    // its opacity), `background`, `opacity`, `pixelSize`, `bold`, `disabled`,
    // `placeholder`, `ancestors` (every named ancestor) and `tints` (the
    // translucent fills between, nearest first). `columns` maps an
    // object name to the width its column keeps.
    Q_INVOKABLE QVariantList inspect(QObject *window, const QVariantMap &columns) const;
    // The findings of the rules that keep a page whole, switched on by
    // `rules` (layout/whole.h).
    Q_INVOKABLE QVariantList inspectWhole(QObject *window, const QVariantMap &rules) const;
    // The places and sizes of every drawn item as one text: the same in two
    // frames once the scene has settled.
    Q_INVOKABLE QString signature(QObject *window) const;
    // The object named `name` below `root` (objects and items alike, nearest
    // first), a shown one before a hidden one; none when there is none.
    Q_INVOKABLE QObject *find(QObject *root, const QString &name) const;
    // Saves what the window draws as a PNG; false when it could not.
    Q_INVOKABLE bool save(QObject *window, const QString &path) const;
};
