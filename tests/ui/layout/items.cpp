/*
 * Answers questions about Qt Quick items through their meta-objects: classes and properties are
 * looked up by name, so no private Qt header is needed. describe, within, px, overhang and
 * rectText put items and boxes into words, and finding joins a rule's name, the item's description
 * and a figure into one map. The functions keep no state, and boxes that are compared must be in
 * the same coordinates.
 */
#include "items.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QQuickItem>

#include <cmath>

namespace tanviro::layout {

bool inherits(const QObject *object, const char *className)
{
    return object->inherits(className);
}

bool isTextItem(const QQuickItem *item)
{
    return inherits(item, "QQuickText") || inherits(item, "QQuickTextInput") ||
           inherits(item, "QQuickTextEdit");
}

bool isControlItem(const QQuickItem *item)
{
    for (const char *name : {"QQuickAbstractButton", "QQuickTextInput", "QQuickTextEdit", "QQuickComboBox",
                             "QQuickSlider", "QQuickRangeSlider", "QQuickSpinBox", "QQuickDial"}) {
        if (inherits(item, name))
            return true;
    }
    return false;
}

bool isFlickable(const QQuickItem *item)
{
    return inherits(item, "QQuickFlickable");
}

QString textOf(const QQuickItem *item)
{
    return item->property("text").toString();
}

double drawnPixelSize(const QQuickItem *text)
{
    QFont font = text->property("font").value<QFont>();
    // A font set in points has no pixel size (-1), so its points are converted at 96 to the inch:
    // 12 pt gives 16 px.
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
    // Text.HorizontalFit 1, Text.Fit 3.
    if ((text->property("fontSizeMode").toInt() & 1) == 0)
        return size;
    // Both modes that fit the width have the lowest bit set; a text without it has returned above.
    const double room =
        text->width() - text->property("leftPadding").toDouble() - text->property("rightPadding").toDouble();
    const int least = text->property("minimumPixelSize").toInt();
    // Tries whole sizes downwards, measuring the text as one line. With 100 px of room and a text
    // 6 px wide for each pixel of size, 17 needs 102 and fails, 16 needs 96 and is returned. When
    // no size above the minimum fits, the minimum is the answer.
    for (int s = int(size); s > least; --s) {
        font.setPixelSize(s);
        if (QFontMetricsF(font).horizontalAdvance(textOf(text)) <= room + 0.5)
            return s;
    }
    return least;
}

QString describe(const QQuickItem *item)
{
    if (!item->objectName().isEmpty())
        return item->objectName();
    if (isTextItem(item) && !textOf(item).isEmpty())
        return QLatin1Char('"') + textOf(item).left(40) + QLatin1Char('"');
    // A control's parts go by the control.
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (isControlItem(up)) {
            const QString text = textOf(up);
            if (!up->objectName().isEmpty())
                return up->objectName() + QStringLiteral(" (a part)");
            if (!text.isEmpty())
                return QLatin1Char('"') + text.left(40) + QStringLiteral("\" (a part)");
        }
    }
    // The class name of a QML type goes on with a generated suffix after an underscore, which is
    // cut off.
    return QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
}

QStringList namedAncestors(const QQuickItem *item)
{
    QStringList names;
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->objectName().isEmpty())
            names.append(up->objectName());
    }
    return names;
}

QString within(const QQuickItem *item)
{
    // The walk goes upwards, so the nearest name comes first.
    return namedAncestors(item).mid(0, 2).join(QStringLiteral(" < "));
}

QString px(double value)
{
    return QString::number(std::round(value * 10) / 10) + QStringLiteral(" px");
}

QString overhang(const QRectF &inner, const QRectF &outer)
{
    QStringList sides;
    // The sides are tested one by one: -4 to 110 against 0 to 100 gives both "4 px past the left"
    // and "10 px past the right".
    if (outer.left() - inner.left() > tolerance)
        sides.append(px(outer.left() - inner.left()) + QStringLiteral(" past the left"));
    if (inner.right() - outer.right() > tolerance)
        sides.append(px(inner.right() - outer.right()) + QStringLiteral(" past the right"));
    if (outer.top() - inner.top() > tolerance)
        sides.append(px(outer.top() - inner.top()) + QStringLiteral(" above the top"));
    if (inner.bottom() - outer.bottom() > tolerance)
        sides.append(px(inner.bottom() - outer.bottom()) + QStringLiteral(" below the bottom"));
    return sides.join(QStringLiteral(", "));
}

QString rectText(const QRectF &rect)
{
    return QStringLiteral("at x %1-%2, y %3-%4")
        .arg(std::round(rect.left()))
        .arg(std::round(rect.right()))
        .arg(std::round(rect.top()))
        .arg(std::round(rect.bottom()));
}

bool isSurface(const QQuickItem *item)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return false;
    const QString type = QString::fromLatin1(item->metaObject()->className());
    // Compared by the start of the name because of the generated suffix.
    if (type.startsWith(QLatin1String("QVPaperCard")) || type.startsWith(QLatin1String("QVGlassCard")))
        return true;
    if (!inherits(item, "QQuickRectangle"))
        return false;
    if (item->property("color").value<QColor>().alphaF() > 0.02)
        return true;
    QObject *border = item->property("border").value<QObject *>();
    // A clear fill still makes a surface when its border has a width and a colour that shows.
    return border && border->property("width").toDouble() > 0 &&
           border->property("color").value<QColor>().alphaF() > 0.02;
}

QVariantMap finding(const QString &rule, const QQuickItem *item, const QString &figure)
{
    return {{QStringLiteral("rule"), rule},
            {QStringLiteral("name"), describe(item)},
            {QStringLiteral("within"), within(item)},
            {QStringLiteral("figure"), figure}};
}

} // namespace tanviro::layout
