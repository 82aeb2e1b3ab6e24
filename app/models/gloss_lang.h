#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tanviro {

// Gloss-language codes and the choice of a meaning for one of them. Codes are
// compared as whole texts, case-sensitively.
namespace GlossLang {

// The codes to try in order: "zh-Hans" -> zh-Hans, zh-CN, zh; "zh-CN" -> zh-CN,
// zh-Hans; any other code -> the code itself.
QStringList aliases(const QString &code);

// The first alias the map holds with a non-empty text; none otherwise (no
// fallback to another language here).
std::optional<QString> lookup(const QMap<QString, QString> &glosses, const QString &code);

// The meaning shown for `code`: lookup(), else the "vi" text, else the "en"
// text (these two even when empty); none when the map holds none of them.
std::optional<QString> meaning(const QMap<QString, QString> &glosses, const QString &code);

} // namespace GlossLang
} // namespace tanviro
