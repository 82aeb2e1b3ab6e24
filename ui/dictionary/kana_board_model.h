#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class CardSpeaker;

// The kana chart's state: the script shown (0 hiragana, 1 katakana) and
// the three sections in it, each cell's kana already in that script, with
// its romaji and spoken label; speech for a tapped cell and the detail
// sheet's button. GUI thread only.
class KanaBoardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int script READ script WRITE setScript NOTIFY scriptChanged)
    // One map per section: title, columns and its cells row by row (present,
    // base (the hiragana), kana (as shown), romaji, label); an empty
    // position is a cell that is not present.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY scriptChanged)

public:
    // On the screen environment the application installed.
    explicit KanaBoardModel(QObject *parent = nullptr);
    // `speaker` must outlive the model.
    explicit KanaBoardModel(CardSpeaker &speaker, QObject *parent = nullptr);

    int script() const { return m_script; }
    void setScript(int script);
    QVariantList sections() const;

    // Speaks a kana as shown, cutting off whatever plays.
    Q_INVOKABLE void speak(const QString &kana);
    // The chart went off screen.
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void scriptChanged();

private:
    CardSpeaker &m_speaker;
    int m_script = 0;
};

} // namespace tanviro
