#pragma once

#include "records/language_study.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tanviro {

class AppModel;

// The Sino-Vietnamese sound rules as the service sends them, in its order,
// one row each. load() asks once; `loaded` turns true when the request
// ended, and a failure of any kind leaves no rules (the page then shows its
// placeholder, as for an empty reply). GUI thread only; a reply that comes
// after the page went touches nothing.
class HanvietRulesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(int count READ count NOTIFY loadedChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        HasAccuracyRole,
        AccuracyTextRole,
        HighAccuracyRole,
        OnsetLineRole,
        RimeLineRole,
        CorpusLineRole,
        AccessibleLabelRole,
    };
    Q_ENUM(Role)

    // On the screen environment the application installed.
    explicit HanvietRulesModel(QObject *parent = nullptr);
    // `app` must outlive the model.
    explicit HanvietRulesModel(AppModel &app, QObject *parent = nullptr);

    bool loaded() const { return m_loaded; }
    int count() const { return static_cast<int>(m_rules.size()); }
    const std::vector<HanvietRuleDTO> &rules() const { return m_rules; }

    Q_INVOKABLE void load();
    // load() as a task, for tests.
    QCoro::Task<void> loading();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void loadedChanged();

private:
    QPointer<AppModel> m_app;
    std::vector<HanvietRuleDTO> m_rules;
    bool m_loaded = false;
};

} // namespace tanviro
