#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class WriterModel;

// What the writing board shows at one moment, in the drawing square's units.
struct StrokeBoardState
{
    double side = 0;
    int strokeIndex = 0; // strokes below it are written
    bool done = false;
    bool practicing = false;
    bool animating = false;
    double animProgress = 0; // strokes below it are played
    bool showHint = false;
    double wrongFlash = 0; // 0 to 1: how far the border has turned to the wrong-stroke look
    QList<QPointF> userPoints;
};

// The board's colours, the design tokens of the theme in use.
struct StrokeBoardColors
{
    QColor surface{0xF7, 0xF3, 0xEA};
    QColor sakura{0xD9, 0x5D, 0x6E};
    QColor inkSubtle{0x6B, 0x68, 0x60};
    QColor ink{0x1F, 0x1D, 0x1A};
    QColor accent{0xB8, 0x3A, 0x2E};
    QColor ochre{0xC8, 0x8A, 0x2B};
};

// The square on which a kanji is written: the board, its dashed centre
// cross, the kanji's stroke outlines (faint until written, played during a
// sample), the dashed outline of the next stroke as a hint, and the line
// being drawn. The square is centred in the item, at most 380 wide, with 16
// on each side. The outlines are built once per kanji, in the stroke data's
// 1024-unit box. The pen reaches the writer through penDown/penMove/penUp,
// in the item's coordinates. GUI thread only.
class StrokeCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("writing/writer_model.h")
    Q_PROPERTY(tanviro::WriterModel *writer READ writer WRITE setWriter NOTIFY writerChanged)
    Q_PROPERTY(QColor surfaceColor READ surfaceColor WRITE setSurfaceColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor sakuraColor READ sakuraColor WRITE setSakuraColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor inkSubtleColor READ inkSubtleColor WRITE setInkSubtleColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor accentColor READ accentColor WRITE setAccentColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor ochreColor READ ochreColor WRITE setOchreColor NOTIFY colorsChanged)
    // The drawing square's side and top-left corner in the item.
    Q_PROPERTY(double side READ side NOTIFY geometryChanged)
    Q_PROPERTY(QPointF squareOrigin READ squareOrigin NOTIFY geometryChanged)
    // How far the border has turned to the wrong-stroke look (thick, sakura),
    // 0 to 1: the page eases it as the writer's flashWrong comes and goes.
    Q_PROPERTY(double wrongFlash READ wrongFlash WRITE setWrongFlash NOTIFY wrongFlashChanged)

public:
    static constexpr double sidePadding = 16;

    explicit StrokeCanvas(QQuickItem *parent = nullptr);
    ~StrokeCanvas() override;

    WriterModel *writer() const;
    void setWriter(WriterModel *writer);
    QColor sakuraColor() const { return m_colors.sakura; }
    void setSakuraColor(const QColor &color) { setColor(m_colors.sakura, color); }
    QColor inkSubtleColor() const { return m_colors.inkSubtle; }
    void setInkSubtleColor(const QColor &color) { setColor(m_colors.inkSubtle, color); }
    QColor inkColor() const { return m_colors.ink; }
    void setInkColor(const QColor &color) { setColor(m_colors.ink, color); }
    QColor accentColor() const { return m_colors.accent; }
    void setAccentColor(const QColor &color) { setColor(m_colors.accent, color); }
    QColor ochreColor() const { return m_colors.ochre; }
    void setOchreColor(const QColor &color) { setColor(m_colors.ochre, color); }
    QColor surfaceColor() const { return m_colors.surface; }
    void setSurfaceColor(const QColor &color) { setColor(m_colors.surface, color); }

    double side() const;
    QPointF squareOrigin() const;
    double wrongFlash() const { return m_wrongFlash; }
    void setWrongFlash(double flash);

    // The outlines of a kanji's strokes in the 1024-unit box, y turned down.
    static QList<QPainterPath> outlinesFor(const QStringList &strokeDs);
    // Draws the board at the painter's origin.
    static void paintBoard(QPainter &painter, const StrokeBoardState &state, const StrokeBoardColors &colors,
                           const QList<QPainterPath> &outlines);

    // Shows this state and these outlines (rebuilt only when the stroke data
    // differs from the last shown); what the writer's changes do.
    void showBoard(const StrokeBoardState &state, const QStringList &strokeDs);

    void paint(QPainter *painter) override;

    Q_INVOKABLE void penDown(QPointF position);
    Q_INVOKABLE void penMove(QPointF position);
    Q_INVOKABLE void penUp();
    Q_INVOKABLE void penCancel();

Q_SIGNALS:
    void writerChanged();
    void colorsChanged();
    void geometryChanged();
    void wrongFlashChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void setColor(QColor &slot, const QColor &color);
    void sync();

    QPointer<WriterModel> m_writer;
    StrokeBoardColors m_colors;
    StrokeBoardState m_state;
    double m_wrongFlash = 0;
    QStringList m_outlineSource;
    QList<QPainterPath> m_outlines;
};

} // namespace tanviro
