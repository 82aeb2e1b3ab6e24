/*
 * Chooses a text from a gloss map by trying the aliases of a code in order and then fixed fallback
 * languages; meaning builds on lookup, which builds on aliases.
 */
#include "models/gloss_lang.h"

namespace tanviro::GlossLang {

QStringList aliases(const QString &code)
{
    if (code == QLatin1String("zh-Hans"))
        return {QStringLiteral("zh-Hans"), QStringLiteral("zh-CN"), QStringLiteral("zh")};
    // Plain "zh" is not tried here, so a map holding only "zh" gives zh-CN no match in lookup.
    if (code == QLatin1String("zh-CN"))
        return {QStringLiteral("zh-CN"), QStringLiteral("zh-Hans")};
    return {code};
}

std::optional<QString> lookup(const QMap<QString, QString> &glosses, const QString &code)
{
    for (const QString &alias : aliases(code)) {
        auto it = glosses.constFind(alias);
        if (it != glosses.cend() && !it->isEmpty())
            return *it;
    }
    return std::nullopt;
}

std::optional<QString> meaning(const QMap<QString, QString> &glosses, const QString &code)
{
    if (auto chosen = lookup(glosses, code))
        return chosen;
    for (const QString &fallback : {QStringLiteral("vi"), QStringLiteral("en")}) {
        auto it = glosses.constFind(fallback);
        // Presence alone decides: an empty "vi" text ends the search before "en".
        if (it != glosses.cend())
            return *it;
    }
    return std::nullopt;
}

} // namespace tanviro::GlossLang
