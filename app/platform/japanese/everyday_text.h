#pragma once

// The body of everyday text kept beside the reading tests (everyday_text/
// *.txt, one sentence or short passage a line, by genre): what the listing of
// the readings the rules change, the test of half-width marks and the
// benchmark of reading go through.

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <string_view>

namespace tanviro::reading_test {

// The text of the file at `path`; empty where it cannot be read.
inline QString textOfFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One file of the everyday text: its name and its lines.
struct EverydayFile
{
    QString name;
    QStringList sentences;
};

// The files of the everyday text in `folder`, by name.
inline QList<EverydayFile> everydayText(const QString &folder)
{
    const QDir dir(folder);
    QList<EverydayFile> files;
    for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        files.append({name, textOfFile(dir.filePath(name)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)});
    return files;
}

// `sentence` with its full-width marks in the half-width or ASCII forms a
// learner types or pastes (！ ？ （ ） ： 。 、 「 」 as ! ? ( ) : ｡ ､ ｢ ｣), one
// character for one.
inline QString withHalfWidthMarks(QString sentence)
{
    constexpr std::u16string_view fullWidth = u"！？（）：。、「」";
    constexpr std::u16string_view halfWidth = u"!?():｡､｢｣";
    for (QChar &c : sentence) {
        const std::size_t at = fullWidth.find(c.unicode());
        if (at != std::u16string_view::npos)
            c = QChar(halfWidth[at]);
    }
    return sentence;
}

} // namespace tanviro::reading_test
