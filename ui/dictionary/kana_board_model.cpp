/*
 * Supplies the kana board with three sections of cells in the chosen script and passes speech
 * requests to the speaker. sections() builds its value anew from the charts at each call, so a
 * change of script needs only the new number and the signal.
 */
#include "dictionary/kana_board_model.h"

#include "dictionary/installed_services.h"
#include "dictionary/kana_chart.h"
#include "study/card_speaker.h"

namespace tanviro {

namespace kana {
namespace {

constexpr float kanaSpeechRate = 0.85f;

QVariantMap sectionValue(const Section &section, int script)
{
    QVariantList cells;
    for (const Row &row : section.rows) {
        // Counts to the section's width, not the row's, so each row fills the same number of cells
        // in the flat list. With three columns, a row of two cells gets a third with `present`
        // false, and the next row still starts at index 3.
        for (int column = 0; column < section.columns; ++column) {
            const std::optional<Cell> cell = column < row.size() ? row.at(column) : std::nullopt;
            if (!cell) {
                cells.append(QVariantMap{{QStringLiteral("present"), false}});
                continue;
            }
            const QString shown = display(cell->kana, script);
            // `base` keeps the chart's own kana whatever the script; `kana` and the label follow
            // the script.
            cells.append(QVariantMap{
                {QStringLiteral("present"), true},
                {QStringLiteral("base"), cell->kana},
                {QStringLiteral("kana"), shown},
                {QStringLiteral("romaji"), cell->romaji},
                {QStringLiteral("label"), KanaBoardModel::tr("%1, %2").arg(shown, cell->romaji)}});
        }
    }
    return {{QStringLiteral("title"), section.title},
            {QStringLiteral("columns"), section.columns},
            {QStringLiteral("cells"), cells}};
}

} // namespace
} // namespace kana

KanaBoardModel::KanaBoardModel(QObject *parent) : KanaBoardModel(dictionary::installedSpeaker(), parent) {}

KanaBoardModel::KanaBoardModel(CardSpeaker &speaker, QObject *parent) : QObject(parent), m_speaker(speaker) {}

void KanaBoardModel::setScript(int script)
{
    if (m_script == script)
        return;
    // Stored before the signal, so a handler that reads sections() gets the new script.
    m_script = script;
    Q_EMIT scriptChanged();
}

QVariantList KanaBoardModel::sections() const
{
    return {kana::sectionValue(kana::seion(), m_script), kana::sectionValue(kana::dakuon(), m_script),
            kana::sectionValue(kana::yoon(), m_script)};
}

void KanaBoardModel::speak(const QString &kana)
{
    m_speaker.speak(kana, kana::kanaSpeechRate);
}

void KanaBoardModel::stop()
{
    m_speaker.stop();
}

} // namespace tanviro
