/*
 * Loads the passive settings from one text entry and saves them there, turning every unreadable
 * value into the defaults so that load's callers need no error handling for bad JSON.
 */
#include "passive/passive_config_store.h"

#include "coding/decode_error.h"
#include "passive/passive_notices.h"
#include "platform/files/settings_store.h"

namespace tanviro::PassiveConfigStore {

PassiveConfig load(const SettingsStore &settings)
{
    const auto stored = settings.text(QString::fromLatin1(key));
    if (!stored)
        return {};
    const QByteArray bytes = stored->toUtf8();
    // With the last argument false, bad JSON gives a discarded value instead of an exception.
    const auto parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (parsed.is_discarded())
        return {};
    try {
        return PassiveConfig::fromJson(parsed);
    } catch (const RecordDecodeError &) {
        return {};
    }
}

void save(const PassiveConfig &config, SettingsStore &settings)
{
    settings.setText(QString::fromLatin1(key), QString::fromStdString(config.toJson().dump()));
    // Emitted after the write, so a receiver that calls load sees the new record.
    emit PassiveNotices::instance().configChanged();
}

} // namespace tanviro::PassiveConfigStore
