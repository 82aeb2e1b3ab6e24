#pragma once

#include "practice/practice_list_model.h"

#include <QStringList>

namespace tanviro {

struct ReadingPassageDTO;

// The reading screen's passages (with their questions), optionally of one
// genre. An item: id, level, genre, genreLabel, topic, passageJa, passageVi
// (absent when the passage has none), questionCount and questions (qNo,
// questionJa, questionVi, options, answerIndex, explanationVi; empty texts
// where absent). GUI thread only.
class ReadingListModel : public PracticeListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The genre key filtered on; empty for every genre.
    Q_PROPERTY(QString genre READ genre NOTIFY genreChanged)
    Q_PROPERTY(QStringList genreKeys READ genreKeys CONSTANT)

public:
    explicit ReadingListModel(QObject *parent = nullptr);

    const QString &genre() const { return m_genre; }
    static QStringList genreKeys();
    Q_INVOKABLE static QString genreLabel(const QString &genre);
    // A genre chip: filters on it and loads, also when it was already chosen.
    Q_INVOKABLE void chooseGenre(const QString &genre);

    static QVariantMap itemOf(const ReadingPassageDTO &passage);

Q_SIGNALS:
    void genreChanged();

private:
    QString m_genre;
};

} // namespace tanviro
