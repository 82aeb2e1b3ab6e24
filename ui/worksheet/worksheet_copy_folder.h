#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace tanviro::worksheet {

// The folder "Save a copy…" opens in: the learner's documents folder (the
// desktop's XDG documents directory, else the home folder where that is
// missing), and once a copy was saved, the folder it went to, for the rest
// of the run (nothing is stored). One for the whole run, shared by every
// worksheet page and both of its export controls. GUI thread only.
class CopyFolder : public QObject
{
    Q_OBJECT

public:
    static CopyFolder &shared();

    // The folder as a file URL; a kept folder that has gone since is
    // forgotten for the documents folder.
    QUrl folder() const;
    // Keeps the folder of `savedFile`, a copy just written.
    void keep(const QString &savedFile);

Q_SIGNALS:
    void folderChanged();

private:
    CopyFolder() = default;

    QString m_kept;
};

} // namespace tanviro::worksheet
