#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QObject;
class QQuickItem;

// What the layout check's rules share about the items of a scene: their
// kinds, how a finding names them, and how figures are written.
namespace tanviro::layout {

// Rounding of fractional layouts: a pixel either way is no fault.
constexpr double tolerance = 1.5;

bool inherits(const QObject *object, const char *className);
bool isTextItem(const QQuickItem *item);
bool isControlItem(const QQuickItem *item);
bool isFlickable(const QQuickItem *item);
QString textOf(const QQuickItem *item);
// The size a text's glyphs are drawn at: a text that fits its width by its
// font shrinks it to the largest whole pixel size that fits.
double drawnPixelSize(const QQuickItem *text);
// A card, pane or filled shape: a paper or glass card, or a rectangle with a
// fill or a border that shows.
bool isSurface(const QQuickItem *item);

// The item's object name, else its text or its control's.
QString describe(const QQuickItem *item);
QStringList namedAncestors(const QQuickItem *item);
// The nearest two named ancestors.
QString within(const QQuickItem *item);
QString px(double value);
// How far `inner` reaches past `outer`, side by side; empty when it does not.
QString overhang(const QRectF &inner, const QRectF &outer);
QString rectText(const QRectF &rect);
// One finding: `rule`, `name`, `within` and `figure`.
QVariantMap finding(const QString &rule, const QQuickItem *item, const QString &figure);

} // namespace tanviro::layout
