/*
 * Keeps the account deletion records as JSON in the settings. There is no copy in memory: a lookup
 * or a change first reads the whole map through recordsIn, and a change writes it back through
 * keep. Addresses are lowered for the map key, while the record itself keeps the spelling it was
 * given.
 */
#include "state/account_deletion_records.h"

#include "platform/files/settings_store.h"

#include <nlohmann/json.hpp>

#include <map>

namespace tanviro {

namespace {

std::optional<qint64> idOf(const UserDTO &user)
{
    // The service's ids start at 1: a 0 names no account.
    return user.id != 0 ? std::optional(user.id) : std::nullopt;
}

// Only a missing, non-text or empty address rejects the entry; an id or creation time of the wrong
// type is left out and the record stays.
std::optional<AccountDeletionRecord> decode(const nlohmann::json &entry)
{
    if (!entry.is_object() || !entry.contains("email") || !entry["email"].is_string())
        return std::nullopt;
    AccountDeletionRecord record{QString::fromStdString(entry["email"].get<std::string>()), {}, {}};
    if (record.email.isEmpty())
        return std::nullopt;
    if (const auto id = entry.find("id"); id != entry.end() && id->is_number_integer())
        record.id = id->get<qint64>();
    if (const auto created = entry.find("created_at"); created != entry.end() && created->is_string())
        record.createdAt = QString::fromStdString(created->get<std::string>());
    return record;
}

nlohmann::json encode(const AccountDeletionRecord &record)
{
    nlohmann::json entry = {{"email", record.email.toStdString()}};
    if (record.id)
        entry["id"] = *record.id;
    if (record.createdAt)
        entry["created_at"] = record.createdAt->toStdString();
    return entry;
}

// Every record kept, by address in lower case; an earlier version's text as
// its one record. Entries that are no record are left out.
std::map<QString, AccountDeletionRecord> recordsIn(const SettingsStore &settings)
{
    std::map<QString, AccountDeletionRecord> records;
    const std::optional<nlohmann::json> stored =
        settings.value(QString::fromLatin1(AccountDeletionRecords::settingsKey));
    if (!stored)
        return records;
    if (stored->is_string()) {
        if (auto record = decode({{"email", *stored}}))
            records.emplace(record->email.toLower(), std::move(*record));
    } else if (stored->is_object()) {
        // The stored key is ignored and the map key made anew from the address; of two entries
        // with one address the first read stays, as emplace does not replace.
        for (const auto &[key, entry] : stored->items()) {
            if (auto record = decode(entry))
                records.emplace(record->email.toLower(), std::move(*record));
        }
    }
    return records;
}

void keep(SettingsStore &settings, const std::map<QString, AccountDeletionRecord> &records)
{
    const QString key = QString::fromLatin1(AccountDeletionRecords::settingsKey);
    // With no record left the key itself goes, so the settings keep no empty object.
    if (records.empty()) {
        settings.remove(key);
        return;
    }
    nlohmann::json object = nlohmann::json::object();
    for (const auto &[address, record] : records)
        object[address.toStdString()] = encode(record);
    settings.setValue(key, object);
}

} // namespace

// Ids decide alone where both exist: 5 against 7 is no, even with equal creation times. Creation
// times are compared as text, so two spellings of one moment differ.
SameAccount sameAccount(const AccountDeletionRecord &record, const UserDTO &user)
{
    if (const std::optional<qint64> id = idOf(user); record.id && id)
        return *record.id == *id ? SameAccount::yes : SameAccount::no;
    if (record.createdAt && user.createdAt)
        return *record.createdAt == *user.createdAt ? SameAccount::yes : SameAccount::no;
    return SameAccount::unknown;
}

std::optional<AccountDeletionRecord> AccountDeletionRecords::find(const QString &email) const
{
    std::map<QString, AccountDeletionRecord> records = recordsIn(m_settings);
    const auto found = records.find(email.toLower());
    if (found == records.end())
        return std::nullopt;
    return found->second;
}

void AccountDeletionRecords::record(const UserDTO &user)
{
    put({user.email, idOf(user), user.createdAt});
}

void AccountDeletionRecords::forget(const QString &email)
{
    std::map<QString, AccountDeletionRecord> records = recordsIn(m_settings);
    // Nothing is written when the address had no record.
    if (records.erase(email.toLower()) > 0)
        keep(m_settings, records);
}

// A record with an id or a creation time already names its account and is left as it is; a
// rewritten one keeps its recorded spelling of the address.
void AccountDeletionRecords::identify(const UserDTO &user)
{
    const std::optional<AccountDeletionRecord> recorded = find(user.email);
    if (recorded && !recorded->id && !recorded->createdAt)
        put({recorded->email, idOf(user), user.createdAt});
}

void AccountDeletionRecords::put(const AccountDeletionRecord &record)
{
    std::map<QString, AccountDeletionRecord> records = recordsIn(m_settings);
    // Replaces the address's record whatever the letter case it was recorded in.
    records.insert_or_assign(record.email.toLower(), record);
    keep(m_settings, records);
}

} // namespace tanviro
