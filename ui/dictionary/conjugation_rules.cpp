#include "dictionary/conjugation_rules.h"

#include "study/card_section_rules.h"
#include "text/search_text.h"

#include <QCoreApplication>

namespace tanviro::conjugation {

namespace {

QString conjugationTr(const char *text)
{
    return QCoreApplication::translate("Conjugation", text);
}

} // namespace

const QList<PosChoice> &posChoices()
{
    static const QList<PosChoice> choices{
        {"v1", QT_TRANSLATE_NOOP("Conjugation", "Ichidan (~る)")},
        {"v5k", QT_TRANSLATE_NOOP("Conjugation", "Godan ~く")},
        {"v5g", QT_TRANSLATE_NOOP("Conjugation", "Godan ~ぐ")},
        {"v5s", QT_TRANSLATE_NOOP("Conjugation", "Godan ~す")},
        {"v5t", QT_TRANSLATE_NOOP("Conjugation", "Godan ~つ")},
        {"v5n", QT_TRANSLATE_NOOP("Conjugation", "Godan ~ぬ")},
        {"v5b", QT_TRANSLATE_NOOP("Conjugation", "Godan ~ぶ")},
        {"v5m", QT_TRANSLATE_NOOP("Conjugation", "Godan ~む")},
        {"v5r", QT_TRANSLATE_NOOP("Conjugation", "Godan ~る")},
        {"v5u", QT_TRANSLATE_NOOP("Conjugation", "Godan ~う")},
        {"v5k-s", QT_TRANSLATE_NOOP("Conjugation", "Godan ~く special (行く)")},
        {"v5aru", QT_TRANSLATE_NOOP("Conjugation", "Godan ~ある")},
        {"vs", QT_TRANSLATE_NOOP("Conjugation", "Irregular する")},
        {"vk", QT_TRANSLATE_NOOP("Conjugation", "Irregular 来る")},
    };
    return choices;
}

const QList<FormEntry> &formOrder()
{
    static const QList<FormEntry> forms{
        {"masu", QT_TRANSLATE_NOOP("Conjugation", "Polite ます"),
         QT_TRANSLATE_NOOP("Conjugation", "Present/future affirmative")},
        {"masen", QT_TRANSLATE_NOOP("Conjugation", "Polite ません"),
         QT_TRANSLATE_NOOP("Conjugation", "Polite negative")},
        {"mashita", QT_TRANSLATE_NOOP("Conjugation", "Polite ました"),
         QT_TRANSLATE_NOOP("Conjugation", "Polite past")},
        {"masendeshita", QT_TRANSLATE_NOOP("Conjugation", "Polite ませんでした"),
         QT_TRANSLATE_NOOP("Conjugation", "Polite past negative")},
        {"te", QT_TRANSLATE_NOOP("Conjugation", "Te form"),
         QT_TRANSLATE_NOOP("Conjugation", "Connect sentences, request (~てください)")},
        {"ta", QT_TRANSLATE_NOOP("Conjugation", "Ta form"),
         QT_TRANSLATE_NOOP("Conjugation", "Short past (~たことがある)")},
        {"tara", QT_TRANSLATE_NOOP("Conjugation", "Tara form"),
         QT_TRANSLATE_NOOP("Conjugation", "After / if (~たら)")},
        {"nai", QT_TRANSLATE_NOOP("Conjugation", "Nai form"),
         QT_TRANSLATE_NOOP("Conjugation", "Short negative (~ないでください)")},
        {"nakatta", QT_TRANSLATE_NOOP("Conjugation", "Nakatta form"),
         QT_TRANSLATE_NOOP("Conjugation", "Short past negative")},
        {"potential", QT_TRANSLATE_NOOP("Conjugation", "Potential form"),
         QT_TRANSLATE_NOOP("Conjugation", "Potential (~られる / ~る)")},
        {"volitional", QT_TRANSLATE_NOOP("Conjugation", "Volitional form"),
         QT_TRANSLATE_NOOP("Conjugation", "Volitional (~よう / ~おう)")},
        {"passive", QT_TRANSLATE_NOOP("Conjugation", "Passive form"),
         QT_TRANSLATE_NOOP("Conjugation", "Passive (~られる / ~れる)")},
        {"causative", QT_TRANSLATE_NOOP("Conjugation", "Causative form"),
         QT_TRANSLATE_NOOP("Conjugation", "Causative (~させる / ~せる)")},
        {"ba", QT_TRANSLATE_NOOP("Conjugation", "Conditional form"),
         QT_TRANSLATE_NOOP("Conjugation", "If… then… (~えば / ~れば)")},
        {"imperative", QT_TRANSLATE_NOOP("Conjugation", "Imperative form"),
         QT_TRANSLATE_NOOP("Conjugation", "Imperative (~ろ / ~い)")},
    };
    return forms;
}

QList<FormRow> formRows(const ConjugationResult &result)
{
    QList<FormRow> rows;
    for (const FormEntry &entry : formOrder()) {
        const std::optional<ConjugatedForm> form = result.form(QString::fromLatin1(entry.key));
        if (!form)
            continue;
        rows.append({conjugationTr(entry.label), conjugationTr(entry.hint), form->expression,
                     form->reading == form->expression ? QString() : form->reading,
                     form->reading.isEmpty() ? form->expression : form->reading});
    }
    return rows;
}

QString groupLabel(const QString &group)
{
    static const QList<std::pair<const char *, const char *>> captions{
        {"ichidan", QT_TRANSLATE_NOOP("Conjugation", "Ichidan")},
        {"godan", QT_TRANSLATE_NOOP("Conjugation", "Godan")},
        {"suru", QT_TRANSLATE_NOOP("Conjugation", "する (irregular)")},
        {"kuru", QT_TRANSLATE_NOOP("Conjugation", "来る (irregular)")},
        {"aru", QT_TRANSLATE_NOOP("Conjugation", "ある (irregular)")},
        {"iku", QT_TRANSLATE_NOOP("Conjugation", "行く (special)")},
    };
    for (const auto &[known, caption] : captions) {
        if (group == QLatin1String(known))
            return conjugationTr(caption);
    }
    return group;
}

std::optional<std::size_t> chooseHit(const std::vector<VocabDTO> &hits, const QString &typed)
{
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (sameText(hits[i].expression, typed) || sameText(hits[i].reading, typed))
            return i;
    }
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (study::hasVerbTag(hits[i].pos))
            return i;
    }
    return std::nullopt;
}

QString failureText(const QString &typed)
{
    return QString::fromUtf8("「") + typed +
           QString::fromUtf8("」can't be conjugated — try another verb class below.");
}

} // namespace tanviro::conjugation
