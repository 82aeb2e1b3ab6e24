/*
 * Reads and rewrites a JSON array on disk without losing records that could not be decoded. read()
 * hands the elements to a callback and raises m_copyBeforeWrite when the callback throws; write()
 * and remove() call keepOriginal() first and leave the file alone while that flag still stands.
 * The text set functions build on this, turning a set into a sorted array. The join functions work
 * on bytes alone and touch no file.
 */
#include "stores/record_file.h"

#include "platform/files/file_problems.h"

#include <QFile>
#include <QStringList>

namespace tanviro {

RecordFile::ReadStatus RecordFile::read(const std::function<void(const nlohmann::json &)> &take)
{
    QFile file(m_path);
    // Asked before opening, so that a failed open below means a file that is there but unreadable,
    // which is worth setting aside.
    if (!file.exists())
        return ReadStatus::missing;
    if (!file.open(QIODevice::ReadOnly)) {
        setAsideUnreadable(m_path, m_problems);
        return ReadStatus::setAside;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // An empty file is no JSON either: what a write cut short leaves.
    const auto parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    // With exceptions turned off, a parse error comes back as a discarded value, so damage and a
    // wrong top-level type end the same way.
    if (parsed.is_discarded() || !parsed.is_array()) {
        setAsideUnreadable(m_path, m_problems);
        return ReadStatus::setAside;
    }
    for (const auto &element : parsed) {
        try {
            take(element);
        } catch (const std::exception &) {
            m_copyBeforeWrite = true;
        }
    }
    return ReadStatus::read;
}

void RecordFile::keepOriginal()
{
    if (!m_copyBeforeWrite)
        return;
    if (!QFile::exists(m_path)) {
        m_copyBeforeWrite = false;
        return;
    }
    const QString copy = copyAsideUnreadable(m_path);
    // The flag stays up when the copy fails. That is what makes write() and remove() hold back,
    // and their next call tries the copy again.
    if (copy.isEmpty())
        return;
    m_copyBeforeWrite = false;
    if (m_problems)
        m_problems->reportSetAside(m_path, copy);
}

bool RecordFile::write(const nlohmann::ordered_json &array)
{
    const std::string text = array.dump();
    return write(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

bool RecordFile::write(const QByteArray &bytes)
{
    // A file with no place (nobody's, while another's holds it) is kept in
    // memory only.
    if (m_path.isEmpty())
        return false;
    keepOriginal();
    // When the original could not be kept, it is not replaced either.
    if (m_copyBeforeWrite)
        return false;
    return writeFileAtomically(m_path, bytes, m_problems).ok();
}

void RecordFile::remove()
{
    keepOriginal();
    if (!m_copyBeforeWrite)
        QFile::remove(m_path);
}

QSet<QString> readTextSet(RecordFile &file)
{
    QSet<QString> texts;
    file.read([&](const nlohmann::json &element) {
        texts.insert(QString::fromStdString(element.get<std::string>()));
    });
    return texts;
}

namespace {

nlohmann::ordered_json textSetArray(const QSet<QString> &texts)
{
    QStringList sorted(texts.cbegin(), texts.cend());
    // A QSet has no fixed order, so without sorting the same texts could give different bytes.
    sorted.sort();
    auto array = nlohmann::ordered_json::array();
    for (const QString &text : std::as_const(sorted))
        array.push_back(text.toStdString());
    return array;
}

} // namespace

QByteArray textSetBytes(const QSet<QString> &texts)
{
    return QByteArray::fromStdString(textSetArray(texts).dump());
}

bool writeTextSet(RecordFile &file, const QSet<QString> &texts)
{
    return file.write(textSetBytes(texts));
}

std::optional<QByteArray> joinRecordFiles(
    const QByteArray &present, const QByteArray &arriving,
    const std::function<nlohmann::ordered_json(const nlohmann::json &, const nlohmann::json &)> &join)
{
    const auto there = nlohmann::json::parse(present.constBegin(), present.constEnd(), nullptr, false);
    const auto coming = nlohmann::json::parse(arriving.constBegin(), arriving.constEnd(), nullptr, false);
    // A discarded parse result is not an array, so this check also covers input that is no JSON.
    if (!there.is_array() || !coming.is_array())
        return std::nullopt;
    try {
        return QByteArray::fromStdString(join(there, coming).dump());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<QByteArray> joinTextSets(const QByteArray &present, const QByteArray &arriving)
{
    return joinRecordFiles(present, arriving, [](const nlohmann::json &there, const nlohmann::json &coming) {
        QSet<QString> texts;
        for (const nlohmann::json *array : {&there, &coming}) {
            for (const auto &element : *array)
                texts.insert(QString::fromStdString(element.get<std::string>()));
        }
        return textSetArray(texts);
    });
}

} // namespace tanviro
