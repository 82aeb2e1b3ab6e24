#pragma once

#include "records/dictionary.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;
class CardSpeaker;

// The kanji detail page's state: the record it shows (given in wire form,
// the map KanjiDTO::toJson gives), the stroke-order replay counter, the
// texts of its sections, the diagram's address, speech for the related
// words and the share line. It loads nothing; the meaning follows the
// learner's gloss language. GUI thread only.
class KanjiDetailModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap kanji READ kanjiValue WRITE setKanjiValue NOTIFY kanjiChanged)
    Q_PROPERTY(int replay READ replay NOTIFY replayChanged)
    Q_PROPERTY(QString ch READ ch NOTIFY kanjiChanged)
    Q_PROPERTY(QString level READ level NOTIFY kanjiChanged)
    // -1 when the record has no stroke count.
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY kanjiChanged)
    // The reading lists joined with "・"; empty lists give empty texts.
    Q_PROPERTY(QString hanViet READ hanViet NOTIFY kanjiChanged)
    Q_PROPERTY(QString onReadings READ onReadings NOTIFY kanjiChanged)
    Q_PROPERTY(QString kunReadings READ kunReadings NOTIFY kanjiChanged)
    Q_PROPERTY(QString meaning READ meaning NOTIFY meaningChanged)
    Q_PROPERTY(QString formula READ formula NOTIFY kanjiChanged)
    // One map per radical piece: glyph ("?" without a character), hanViet,
    // position, jaName, meaningVi (empty texts for absent fields).
    Q_PROPERTY(QVariantList pieces READ pieces NOTIFY kanjiChanged)
    // The first eight related words: expression, reading (empty when it is
    // empty or equals the expression) and meaning.
    Q_PROPERTY(QVariantList relatedWords READ relatedWords NOTIFY kanjiChanged)
    // Where the stroke-order document is; empty when no address can be made.
    Q_PROPERTY(QUrl strokeUrl READ strokeUrl NOTIFY kanjiChanged)
    Q_PROPERTY(bool hasDiagram READ hasDiagram NOTIFY kanjiChanged)
    Q_PROPERTY(QString shareText READ shareText NOTIFY meaningChanged)

public:
    // On the screen environment the application installed.
    explicit KanjiDetailModel(QObject *parent = nullptr);
    // `app` and `speaker` must outlive the model.
    KanjiDetailModel(AppModel &app, CardSpeaker &speaker, QObject *parent = nullptr);

    // A record in the wire form this model takes (for the pages that host it).
    static QVariantMap valueOf(const KanjiDTO &kanji);

    const KanjiDTO &kanji() const { return m_kanji; }
    void setKanji(const KanjiDTO &kanji);
    QVariantMap kanjiValue() const { return m_value; }
    // A map that does not decode as a kanji record shows an empty record.
    void setKanjiValue(const QVariantMap &value);

    int replay() const { return m_replay; }
    QString ch() const { return m_kanji.ch; }
    QString level() const { return m_kanji.level; }
    int strokeCount() const;
    QString hanViet() const;
    QString onReadings() const;
    QString kunReadings() const;
    QString meaning() const;
    QString formula() const;
    QVariantList pieces() const;
    QVariantList relatedWords() const;
    QUrl strokeUrl() const;
    bool hasDiagram() const { return !strokeUrl().isEmpty(); }
    QString shareText() const;

    // Redraw: the replay counter goes up by one.
    Q_INVOKABLE void redraw();
    // Speaks the shown related word at `index` (nothing for another index).
    Q_INVOKABLE void speakRelated(int index);
    // Copies the share line to the clipboard (the desktop has no share sheet).
    Q_INVOKABLE void share();

Q_SIGNALS:
    void kanjiChanged();
    void replayChanged();
    void meaningChanged();

private:
    QPointer<AppModel> m_app;
    CardSpeaker &m_speaker;
    KanjiDTO m_kanji;
    QVariantMap m_value;
    int m_replay = 0;
};

} // namespace tanviro
