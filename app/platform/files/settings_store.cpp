#include "platform/files/settings_store.h"

#include "platform/files/file_problems.h"

#include <QFile>

namespace tanviro {

std::optional<qint64> SettingsStore::integer(const QString &key) const
{
    const auto stored = value(key);
    if (!stored || !stored->is_number_integer())
        return std::nullopt;
    return stored->get<qint64>();
}

std::optional<double> SettingsStore::number(const QString &key) const
{
    const auto stored = value(key);
    if (!stored || !stored->is_number())
        return std::nullopt;
    return stored->get<double>();
}

std::optional<QString> SettingsStore::text(const QString &key) const
{
    const auto stored = value(key);
    if (!stored || !stored->is_string())
        return std::nullopt;
    return QString::fromStdString(stored->get<std::string>());
}

std::optional<bool> SettingsStore::boolean(const QString &key) const
{
    const auto stored = value(key);
    if (!stored || !stored->is_boolean())
        return std::nullopt;
    return stored->get<bool>();
}

std::optional<nlohmann::json> InMemorySettingsStore::value(const QString &key) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void InMemorySettingsStore::setValue(const QString &key, const nlohmann::json &value)
{
    m_values[key] = value;
}

void InMemorySettingsStore::remove(const QString &key)
{
    m_values.erase(key);
}

JsonFileSettingsStore::JsonFileSettingsStore(QString filePath, FileProblems *problems)
    : m_filePath(std::move(filePath)), m_problems(problems)
{
    load();
}

void JsonFileSettingsStore::setValue(const QString &key, const nlohmann::json &value)
{
    InMemorySettingsStore::setValue(key, value);
    persist();
}

void JsonFileSettingsStore::remove(const QString &key)
{
    if (m_values.erase(key) > 0)
        persist();
}

void JsonFileSettingsStore::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        file.close();
        const auto parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
        if (parsed.is_object()) {
            for (auto it = parsed.begin(); it != parsed.end(); ++it)
                m_values[QString::fromStdString(it.key())] = it.value();
            return;
        }
    }
    // Keep the unreadable file for the learner or a maintainer to look at; the
    // next change writes a fresh file in its place.
    setAsideUnreadable(m_filePath, m_problems);
}

void JsonFileSettingsStore::retryFailedWrite()
{
    if (m_unsaved)
        persist();
}

void JsonFileSettingsStore::persist()
{
    nlohmann::json object = nlohmann::json::object();
    for (const auto &[key, stored] : m_values)
        object[key.toStdString()] = stored;
    const std::string text = object.dump(2);
    m_unsaved = !writeFileAtomically(m_filePath, QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                     m_problems);
}

} // namespace tanviro
