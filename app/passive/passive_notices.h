#pragma once

#include <QObject>
#include <QString>

namespace tanviro {

// The in-process announcements of passive mode, as signals of one
// process-wide object that lives on the GUI thread. Emitters call the
// signals directly; receivers in the same thread run before emit returns.
class PassiveNotices final : public QObject
{
    Q_OBJECT

public:
    static PassiveNotices &instance();

signals:
    // The passive settings were saved.
    void configChanged();
    // The learner clicked a passive notification of the card with this key.
    void cardTapped(const QString &itemKey);
    // A card face asks for the pronunciation section.
    void pronounceCard();

private:
    PassiveNotices() = default;
};

} // namespace tanviro
