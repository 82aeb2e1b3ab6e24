#include "platform/files/settings_store.h"

#include "platform/files/file_problems.h"

#include <QFile>

namespace tanviro {

namespace {

// No setting nests deeper than a few levels. A file nested much deeper is
// damaged (or made to harm): copying such a value out of the parse recurses
// once a level and would overflow the stack at the start, so it counts as a
// file that cannot be read.
constexpr int deepestUsableNesting = 256;

// The object the file holds, or none when it is not one (or nests past the
// depth above; nothing below that depth is built).
std::optional<nlohmann::json> settingsObject(const QByteArray &bytes)
{
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t stopTooDeep =
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json &) {
            const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                               event == nlohmann::json::parse_event_t::array_start;
            if (opens && depth >= deepestUsableNesting)
                tooDeep = true;
            return !tooDeep;
        };
    auto parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), stopTooDeep, false);
    if (tooDeep || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

} // namespace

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
        if (auto parsed = settingsObject(bytes)) {
            for (auto it = parsed->begin(); it != parsed->end(); ++it)
                m_values[QString::fromStdString(it.key())] = std::move(it.value());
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
