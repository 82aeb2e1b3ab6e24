/*
 * Lists the signed-in user's devices for a view and signs one out on request. reload() and
 * revoke() start detached coroutines that both end in load(), whose result publish() swaps in with
 * a model reset. A revoke marks its row first, asks the app model to sign the device out, then
 * loads again whether or not that worked. The coroutines hold QPointers, since the list can be
 * destroyed while they wait.
 */
#include "settings/devices_model.h"

#include "api/tanviro_api.h"
#include "settings/settings_rules.h"

#include <QCoro/QCoroTask>

namespace tanviro {

namespace {

QCoro::Task<void> runLoad(QPointer<DevicesModel> list)
{
    auto loading = list->load();
    co_await loading;
}

QCoro::Task<void> runRevoke(QPointer<DevicesModel> list, QPointer<AppModel> model, QString deviceId)
{
    try {
        if (model) {
            auto revoking = model->revokeDevice(deviceId);
            co_await revoking;
        }
    } catch (...) {
        // A failed sign-out only shows through the reload.
    }
    if (!list)
        co_return;
    auto loading = list->load();
    co_await loading;
    // Cleared only after the reload has ended, so the row stays marked while the old list is still
    // on show.
    if (list)
        list->setRevoking(QString());
}

} // namespace

DevicesModel::DevicesModel(QObject *parent) : QAbstractListModel(parent) {}

void DevicesModel::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

int DevicesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant DevicesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DeviceDTO &device = m_devices[static_cast<size_t>(index.row())];
    switch (role) {
    case DeviceIdRole:
        return device.deviceId;
    case Qt::DisplayRole:
    case TitleRole:
        return deviceTitle(device);
    case SymbolRole:
        return deviceSymbol(device.osName);
    case DetailRole:
        return deviceDetail(device);
    case ActiveRole:
        return device.isActive;
    case ThisDeviceRole:
        return m_model && device.deviceId == m_model->deviceId();
    case RevokingRole:
        // Without the empty check, a device with an empty id would show as being signed out while
        // nothing is.
        return !m_revoking.isEmpty() && device.deviceId == m_revoking;
    default:
        return {};
    }
}

QHash<int, QByteArray> DevicesModel::roleNames() const
{
    return {{DeviceIdRole, "deviceId"}, {TitleRole, "title"},   {SymbolRole, "symbol"},
            {DetailRole, "detail"},     {ActiveRole, "active"}, {ThisDeviceRole, "thisDevice"},
            {RevokingRole, "revoking"}};
}

void DevicesModel::reload()
{
    [[maybe_unused]] auto task = runLoad(this);
}

void DevicesModel::revoke(const QString &deviceId)
{
    // Marked before the coroutine starts, because that one clears the mark and may run to its end
    // at once.
    setRevoking(deviceId);
    [[maybe_unused]] auto task = runRevoke(this, m_model, deviceId);
}

QCoro::Task<void> DevicesModel::load()
{
    QPointer<DevicesModel> self(this);
    // Numbers this load so that only the latest one counts: if a second load starts while the
    // first waits, the counter is 2, and the first, holding 1, neither publishes nor ends the
    // loading state.
    const quint64 generation = ++m_loadGeneration;
    if (m_model && m_model->user()) {
        std::vector<DeviceDTO> devices;
        QString failure;
        try {
            auto fetching = m_model->api().devices(m_model->user()->email);
            devices = co_await fetching;
        } catch (...) {
            failure = errorMessage(std::current_exception());
        }
        // The list may have been destroyed during the wait, so no member may be touched before
        // this check.
        if (!self)
            co_return;
        if (generation == m_loadGeneration)
            publish(std::move(devices), failure);
    }
    if (generation == m_loadGeneration)
        setLoading(false);
}

// Takes success and failure alike: after a failed fetch `devices` is empty, so the old rows go and
// the message appears, while a success brings an empty message that clears the last one.
void DevicesModel::publish(std::vector<DeviceDTO> devices, QString errorText)
{
    const int before = count();
    beginResetModel();
    m_devices = std::move(devices);
    endResetModel();
    if (before != count())
        Q_EMIT countChanged();
    if (m_errorText != errorText) {
        m_errorText = std::move(errorText);
        Q_EMIT errorTextChanged();
    }
}

void DevicesModel::setLoading(bool value)
{
    if (m_loading == value)
        return;
    m_loading = value;
    Q_EMIT loadingChanged();
}

void DevicesModel::setRevoking(const QString &deviceId)
{
    if (m_revoking == deviceId)
        return;
    const QString before = m_revoking;
    m_revoking = deviceId;
    for (int row = 0; row < count(); ++row) {
        const QString &id = m_devices[static_cast<size_t>(row)].deviceId;
        // Up to two rows change: the one that loses the mark and the one that gains it.
        if (id == before || id == deviceId)
            Q_EMIT dataChanged(index(row), index(row), {RevokingRole});
    }
    Q_EMIT revokingChanged();
}

} // namespace tanviro
