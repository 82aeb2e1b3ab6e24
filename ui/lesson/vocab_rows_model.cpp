/*
 * Feeds a QML list with a lesson's words, one flat row per word. setWords replaces the whole
 * content inside a model reset, while setExpanded only moves a mark and signals the rows whose
 * state changed. data answers from the copied words, from picture addresses resolved once per load
 * and from the time of that load; the place of a word comes from the shared lesson rules. The
 * words and the pictures are parallel lists, so they must be refilled together.
 */
#include "lesson/vocab_rows_model.h"

#include "lesson/workspace_rules.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "stores/study_store.h"

namespace tanviro {

VocabRowsModel::VocabRowsModel(QObject *parent) : QAbstractListModel(parent) {}

// The expanded id is left alone, so a reload that still holds that word shows it expanded again.
void VocabRowsModel::setWords(const std::vector<LessonVocabItemDTO> *words, const AppModel *app)
{
    beginResetModel();
    m_words = words ? *words : std::vector<LessonVocabItemDTO>();
    // One entry per word, an empty address included, because data reads m_images with the row
    // number of m_words.
    m_images.clear();
    for (const LessonVocabItemDTO &word : m_words)
        m_images.push_back(app ? app->imageURL(word.imageUrl).value_or(QUrl()) : QUrl());
    m_now = app ? app->clock().now() : QDateTime::currentDateTimeUtc();
    endResetModel();
}

void VocabRowsModel::setExpanded(const std::optional<QString> &wordId)
{
    if (m_expanded == wordId)
        return;
    // The old id is kept for the loop, and the new one is stored before any signal, since a view
    // may call data from inside dataChanged. Going from w1 to w3 in a list w1, w2, w3 signals rows
    // 0 and 2. An empty optional equals no id, so collapsing signals the old row alone.
    const std::optional<QString> before = m_expanded;
    m_expanded = wordId;
    for (size_t row = 0; row < m_words.size(); ++row) {
        const QString &id = m_words[row].id;
        if (id == before || id == wordId) {
            const QModelIndex at = index(static_cast<int>(row));
            Q_EMIT dataChanged(at, at, {ExpandedRole});
        }
    }
}

int VocabRowsModel::rowOf(const QString &wordId) const
{
    const auto found = std::find_if(m_words.cbegin(), m_words.cend(),
                                    [&wordId](const LessonVocabItemDTO &word) { return word.id == wordId; });
    return found == m_words.cend() ? -1 : static_cast<int>(found - m_words.cbegin());
}

int VocabRowsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows have no children in a flat list.
    return parent.isValid() ? 0 : static_cast<int>(m_words.size());
}

QVariant VocabRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto row = static_cast<size_t>(index.row());
    const LessonVocabItemDTO &word = m_words[row];
    // Called only by the roles that need it, as each call searches the list from its start. The
    // search goes by id, so rows sharing an id report the place of the first.
    const auto position = [this, &word] { return lesson::vocabPosition(&m_words, word.id); };
    switch (role) {
    case WordIdRole:
        return word.id;
    case ExpressionRole:
        return word.expr;
    case ReadingRole:
        return word.reading == word.expr ? QString() : word.reading;
    case MeaningRole:
        return word.meaning;
    case HanVietRole:
        return word.hv;
    case ExampleJaRole:
        return word.exJa;
    case ExampleViRole:
        return word.exVi;
    case MnemonicRole:
        return word.mnemonic.value_or(QString());
    case ImageUrlRole:
        return m_images[row];
    case ExpandedRole:
        return m_expanded == word.id;
    case PositionTextRole:
        return lesson::positionText(position());
    case CanPreviousRole:
        return position().index > 0;
    case CanNextRole: {
        const lesson::VocabPosition at = position();
        // With three words the last has index 2, and 2 < 2 is false.
        return at.index < at.total - 1;
    }
    case CardRole:
        // The load time is used rather than the current one, so repeated reads work from the same
        // moment.
        return StudyStore::cardValue(word.card(m_now));
    default:
        return {};
    }
}

QHash<int, QByteArray> VocabRowsModel::roleNames() const
{
    return {{WordIdRole, "wordId"},
            {ExpressionRole, "expression"},
            {ReadingRole, "reading"},
            {MeaningRole, "meaning"},
            {HanVietRole, "hanViet"},
            {ExampleJaRole, "exampleJa"},
            {ExampleViRole, "exampleVi"},
            {MnemonicRole, "mnemonic"},
            {ImageUrlRole, "imageUrl"},
            {ExpandedRole, "expanded"},
            {PositionTextRole, "positionText"},
            {CanPreviousRole, "canPrevious"},
            {CanNextRole, "canNext"},
            {CardRole, "card"}};
}

} // namespace tanviro
