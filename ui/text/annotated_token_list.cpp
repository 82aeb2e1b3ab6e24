/*
 * Serves a vector of tokens to Qt views as a flat list, with one role per field or derived text.
 * Reads go straight to the stored vector, and reset is what replaces it.
 */
#include "text/annotated_token_list.h"

#include "text/annotated_text_rules.h"

namespace tanviro {

int AnnotatedTokenList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AnnotatedTokenList::data(const QModelIndex &index, int role) const
{
    // An invalid, foreign or out-of-range index stops here, so the row can be used below without
    // another bounds check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AnnotatedTokenDTO &token = m_tokens[static_cast<std::size_t>(index.row())];
    switch (role) {
    case SurfaceRole:
        return token.surface;
    case ReadingRole:
        return token.reading.value_or(QString());
    case ReadingLineRole:
        return annotated::chipReadingLine(token);
    case IsKanjiRole:
        return token.isKanji;
    default:
        return {};
    }
}

QHash<int, QByteArray> AnnotatedTokenList::roleNames() const
{
    return {{SurfaceRole, "surface"},
            {ReadingRole, "reading"},
            {ReadingLineRole, "readingLine"},
            {IsKanjiRole, "isKanji"}};
}

const AnnotatedTokenDTO *AnnotatedTokenList::at(int position) const
{
    if (position < 0 || position >= count())
        return nullptr;
    return &m_tokens[static_cast<std::size_t>(position)];
}

void AnnotatedTokenList::reset(std::vector<AnnotatedTokenDTO> tokens)
{
    // The old count is taken before the vector is replaced. countChanged follows endResetModel, so
    // its listeners already see the new rows, and a list of equal length emits none.
    const int before = count();
    beginResetModel();
    m_tokens = std::move(tokens);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace tanviro
