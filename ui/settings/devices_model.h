#pragma once

#include "records/social.h"
#include "state/app_model.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tanviro {

// The devices of the signed-in account, in the order the service sends
// them, with the sign-out of one device. `loading` holds until the first load
// ends; a failed load empties the list and leaves its message in
// `errorText` (cleared by the next successful load). Each page makes its
// own model, so every visit loads again.
//
// GUI thread only. Loads and sign-outs outlive the page; they touch the
// model only while it exists, and only the newest load publishes its list.
class DevicesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString revoking READ revoking NOTIFY revokingChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        DeviceIdRole = Qt::UserRole + 1,
        TitleRole,
        SymbolRole,
        DetailRole,
        ActiveRole,
        ThisDeviceRole,
        RevokingRole,
    };
    Q_ENUM(Role)

    explicit DevicesModel(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    bool loading() const { return m_loading; }
    const QString &errorText() const { return m_errorText; }
    const QString &revoking() const { return m_revoking; }
    int count() const { return static_cast<int>(m_devices.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Fetches the list again; with nobody signed in the list stays as it is.
    Q_INVOKABLE void reload();
    // Signs the device out on the service (a failure is dropped), then reloads.
    Q_INVOKABLE void revoke(const QString &deviceId);

    // The steps of the tasks above.
    QCoro::Task<void> load();
    void setRevoking(const QString &deviceId);

Q_SIGNALS:
    void modelChanged();
    void loadingChanged();
    void errorTextChanged();
    void revokingChanged();
    void countChanged();

private:
    void publish(std::vector<DeviceDTO> devices, QString errorText);
    void setLoading(bool value);

    QPointer<AppModel> m_model;
    std::vector<DeviceDTO> m_devices;
    bool m_loading = true;
    QString m_errorText;
    QString m_revoking;
    quint64 m_loadGeneration = 0;
};

} // namespace tanviro
