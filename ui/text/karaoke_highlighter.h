#pragma once

#include "text/karaoke_highlight.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QTextDocument;

namespace tanviro {

class JapaneseTTS;
class KaraokeStyler;

// Lights a text document as the speech engine speaks (karaokeHighlight): the
// lit part takes `highlight` as its colour and, for a spoken range, `highlight`
// at 25 % as its background; the rest keeps the document's own look. Follows
// the engine's published text and range; each change restyles only the
// paragraphs the old and the new lit parts touch. `text` is the text the
// document shows; `watch`, until set, holds only that text. GUI thread only.
class KaraokeHighlighter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("speech/japanese_tts.h")
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(tanviro::JapaneseTTS *engine READ engine WRITE setEngine NOTIFY engineChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QStringList watch READ watch WRITE setWatch NOTIFY watchChanged)
    Q_PROPERTY(QColor highlight READ highlight WRITE setHighlight NOTIFY highlightChanged)

public:
    explicit KaraokeHighlighter(QObject *parent = nullptr);
    ~KaraokeHighlighter() override;

    QQuickTextDocument *document() const { return m_quickDocument; }
    void setDocument(QQuickTextDocument *document);
    // For C++ hosts: styles this document (none detaches).
    void setTextDocument(QTextDocument *document);
    JapaneseTTS *engine() const { return m_engine; }
    void setEngine(JapaneseTTS *engine);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QStringList watch() const { return m_watch.value_or(QStringList{m_text}); }
    void setWatch(const QStringList &watch);
    QColor highlight() const { return m_highlight; }
    void setHighlight(const QColor &color);

    // The light now in place.
    KaraokeHighlight lit() const;

Q_SIGNALS:
    void documentChanged();
    void engineChanged();
    void textChanged();
    void watchChanged();
    void highlightChanged();

private:
    // Matches the spoken text anew, then lights.
    void rematch();
    void refresh();

    KaraokeStyler *m_styler; // owned, a child
    QPointer<QQuickTextDocument> m_quickDocument;
    QPointer<JapaneseTTS> m_engine;
    QString m_text;
    std::optional<QStringList> m_watch;
    QColor m_highlight;
    // What the engine speaks, matched when it, the text or the watch list
    // changes; a move of the range only lights anew.
    KaraokeMatch m_match = KaraokeMatch::unwatched;
};

} // namespace tanviro
