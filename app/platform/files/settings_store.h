#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace tanviro {

class FileProblems;

// The application's small typed settings ("tanviro_..." keys): texts,
// integers, floating-point numbers and booleans, each kept with its own type
// so that an integer never reads back as a text or a double. Used on the GUI
// thread; no operation reports an error.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    // The stored JSON value (a string, number or boolean), or none.
    virtual std::optional<nlohmann::json> value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const nlohmann::json &value) = 0;
    virtual void remove(const QString &key) = 0;
    // Writes the values out again when the last write failed (a store kept
    // in memory has nothing to write).
    virtual void retryFailedWrite() {}
    // The file whose last write failed, so that it lacks values; empty when
    // the values are saved.
    virtual QString unsavedFile() const { return {}; }

    // Typed reads: none when the key is absent or holds another type.
    std::optional<qint64> integer(const QString &key) const;
    std::optional<double> number(const QString &key) const; // integers included
    std::optional<QString> text(const QString &key) const;
    std::optional<bool> boolean(const QString &key) const;

    void setInteger(const QString &key, qint64 value) { setValue(key, value); }
    void setNumber(const QString &key, double value) { setValue(key, value); }
    void setText(const QString &key, const QString &value) { setValue(key, value.toStdString()); }
    void setBoolean(const QString &key, bool value) { setValue(key, value); }
};

// Settings kept in memory only. For tests and as the store of last resort.
class InMemorySettingsStore : public SettingsStore
{
public:
    std::optional<nlohmann::json> value(const QString &key) const override;
    void setValue(const QString &key, const nlohmann::json &value) override;
    void remove(const QString &key) override;

protected:
    std::map<QString, nlohmann::json> m_values;
};

// Settings in one JSON object file, read once at creation and rewritten whole
// and atomically (QSaveFile) after every change. A missing file is an empty
// store; a file that cannot be read or decoded is renamed aside (suffix
// ".unreadable-<UTC time>") and never overwritten. A write that fails keeps
// the values in memory: the next change writes them all, or
// retryFailedWrite. The set-aside and the writes are told to the
// FileProblems given.
//
// Each store writes the file from its own keys only, so a second store over
// the same file would erase the keys the first one wrote: the application
// makes one store per file and hands that one to every user (streaks, passive
// settings, application state). Not copyable for the same reason.
class JsonFileSettingsStore final : public InMemorySettingsStore
{
public:
    // `problems`, when given, must outlive the store.
    explicit JsonFileSettingsStore(QString filePath, FileProblems *problems = nullptr);
    JsonFileSettingsStore(const JsonFileSettingsStore &) = delete;
    JsonFileSettingsStore &operator=(const JsonFileSettingsStore &) = delete;

    void setValue(const QString &key, const nlohmann::json &value) override;
    void remove(const QString &key) override;
    void retryFailedWrite() override;
    QString unsavedFile() const override { return m_unsaved ? m_filePath : QString(); }

    const QString &filePath() const { return m_filePath; }

private:
    void load();
    void persist();

    QString m_filePath;
    FileProblems *m_problems = nullptr;
    bool m_unsaved = false; // the last write failed
};

} // namespace tanviro
