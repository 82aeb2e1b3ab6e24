#pragma once

#include "records/social.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace tanviro {

class AppModel;

// The friends card's state: the learner's friend code, this week's ranking
// and the challenges, read by the dashboard's refresh, and the card's own
// actions (adding a friend, challenging one, answering a challenge), each of
// which refreshes the whole dashboard after its call. GUI thread only.
class StatsFriends : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by StatsModel.")
    Q_PROPERTY(QString inviteCode READ inviteCode NOTIFY changed)
    Q_PROPERTY(
        QString friendCodeInput READ friendCodeInput WRITE setFriendCodeInput NOTIFY friendCodeInputChanged)
    Q_PROPERTY(QString socialMessage READ socialMessage NOTIFY socialMessageChanged)
    Q_PROPERTY(QVariantList leaderRows READ leaderRows NOTIFY changed)
    Q_PROPERTY(QVariantList challengeRows READ challengeRows NOTIFY changed)

public:
    // The dashboard's refresh, which the actions run after their call.
    using Refresh = std::function<QCoro::Task<void>()>;

    explicit StatsFriends(Refresh refresh, QObject *parent = nullptr);

    // Follows the signed-in user, who is the user id of every call.
    void setApp(AppModel *app);
    const QString &inviteCode() const { return m_inviteCode; }
    const std::vector<WeeklyRankEntryDTO> &weeklyBoard() const { return m_weeklyBoard; }
    const std::vector<ChallengeEntryDTO> &challenges() const { return m_challenges; }
    // The friend code being typed.
    const QString &friendCodeInput() const { return m_friendCodeInput; }
    void setFriendCodeInput(const QString &text);
    // Empty until the first friend or challenge action.
    const QString &socialMessage() const { return m_socialMessage; }
    QVariantList leaderRows() const;
    QVariantList challengeRows() const;
    // The user id of the friends calls: the signed-in e-mail, else empty.
    QString userId() const;

    // Asks for the friend code, the ranking and the challenges at once and
    // keeps each as it comes, in that order (a failed request keeps the empty
    // value), unless `current` says the refresh that asked was overtaken.
    QCoro::Task<void> load(QString userId, std::function<bool()> current);

    // The card's actions. A code that is not six characters, or nobody signed
    // in, sends nothing; a challenge to a friend while one to them is under
    // way (with its refresh) does nothing.
    Q_INVOKABLE void addFriend();
    Q_INVOKABLE void challenge(const QString &friendId, const QString &name);
    Q_INVOKABLE void respond(qint64 challengeId, bool accept);

Q_SIGNALS:
    void changed();
    void friendCodeInputChanged();
    void socialMessageChanged();

private:
    void setSocialMessage(const QString &text);
    QCoro::Task<void> runAddFriend(QString userId, QString code);
    QCoro::Task<void> runChallenge(QString userId, QString friendId, QString name);
    QCoro::Task<void> runRespond(QString userId, qint64 challengeId, bool accept);

    Refresh m_refresh;
    QPointer<AppModel> m_app;
    QString m_inviteCode;
    std::vector<WeeklyRankEntryDTO> m_weeklyBoard;
    std::vector<ChallengeEntryDTO> m_challenges;
    QString m_friendCodeInput;
    QString m_socialMessage;
    QSet<QString> m_challenging; // friends a challenge is under way to
};

} // namespace tanviro
