#include "glosses/machine_gloss_translator.h"

#include "platform/files/app_paths.h"
#include "platform/files/atomic_file.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace tanviro {

namespace {

// The cache map read from the file's bytes; none when they are not one JSON
// object whose members are all texts.
std::optional<QHash<QString, QString>> decodeCache(const QByteArray &bytes)
{
    const auto json = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    QHash<QString, QString> cache;
    for (const auto &[key, value] : json.items()) {
        if (!value.is_string())
            return std::nullopt;
        cache.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
    }
    return cache;
}

QString cacheKey(const QString &target, const QString &text)
{
    return target + QLatin1Char('|') + text;
}

} // namespace

MachineGlossTranslator::MachineGlossTranslator(std::optional<QString> filePath,
                                               std::shared_ptr<TranslationEngine> engine)
    : m_filePath(filePath ? *filePath : defaultFilePath()),
      m_engine(engine ? std::move(engine) : std::make_shared<NoTranslationEngine>())
{}

MachineGlossTranslator &MachineGlossTranslator::shared()
{
    static MachineGlossTranslator instance;
    return instance;
}

QString MachineGlossTranslator::defaultFilePath()
{
    return AppPaths::standard().supportDir + QStringLiteral("/mt_glosses.json");
}

void MachineGlossTranslator::loadOnce()
{
    if (m_loaded)
        return;
    m_loaded = true;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return; // missing or unreadable: start from what is in memory
    const QByteArray bytes = file.readAll();
    file.close();
    if (auto decoded = decodeCache(bytes)) {
        m_cache = std::move(*decoded);
        return;
    }
    // A file that does not decode is set aside rather than silently replaced
    // by the next write, so whatever it held can still be looked at.
    const QString aside = m_filePath + QStringLiteral(".unreadable");
    QFile::remove(aside);
    QFile::rename(m_filePath, aside);
}

QCoro::Task<QHash<QString, QString>> MachineGlossTranslator::translate(QStringList texts, QString target,
                                                                       QString source)
{
    loadOnce();

    QHash<QString, QString> result;
    // Each awaited task is held in a named local first: GCC 12 mishandles
    // temporaries inside co_await expressions.
    auto availabilityCheck = m_engine->availability(source, target);
    if (co_await availabilityCheck == LanguageAvailability::unsupported)
        co_return result;

    // Cache hits go straight into the result; the rest are requested in input
    // order, duplicates included.
    std::vector<std::pair<QString, QString>> pending; // (cache key, source text)
    for (const QString &text : std::as_const(texts)) {
        const QString key = cacheKey(target, text);
        const auto hit = m_cache.constFind(key);
        if (hit != m_cache.cend())
            result.insert(text, *hit);
        else
            pending.emplace_back(key, text);
    }
    if (pending.empty())
        co_return result;

    std::unique_ptr<TranslationSession> session = m_engine->makeSession(source, target);
    if (!session)
        co_return result;
    auto preparing = session->prepare();
    if (!co_await preparing)
        co_return result;

    std::vector<TranslationRequest> requests;
    requests.reserve(pending.size());
    for (const auto &[key, text] : pending)
        requests.push_back(TranslationRequest{text, key});
    auto translating = session->translate(std::move(requests));
    const std::optional<QStringList> responses = co_await translating;
    if (!responses)
        co_return result;

    bool stored = false;
    const std::size_t paired = std::min(pending.size(), static_cast<std::size_t>(responses->size()));
    for (std::size_t i = 0; i < paired; ++i) {
        const auto &[key, text] = pending[i];
        const QString translated = responses->at(static_cast<qsizetype>(i)).trimmed();
        if (translated.isEmpty() || translated == text)
            continue;
        m_cache.insert(key, translated);
        result.insert(text, translated);
        stored = true;
    }
    if (stored)
        persist();
    co_return result;
}

QCoro::Task<bool> MachineGlossTranslator::isSupported(QString target, QString source)
{
    auto availabilityCheck = m_engine->availability(source, target);
    co_return co_await availabilityCheck != LanguageAvailability::unsupported;
}

void MachineGlossTranslator::persist() const
{
    std::string bytes;
    try {
        auto object = nlohmann::json::object();
        for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it)
            object[it.key().toStdString()] = it.value().toStdString();
        bytes = object.dump();
    } catch (const nlohmann::json::exception &) {
        return;
    }

    // A failed write keeps the old file; the entries stay in memory.
    writeFileAtomically(m_filePath, QByteArray::fromStdString(bytes));
}

} // namespace tanviro
