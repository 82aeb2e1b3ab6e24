#pragma once

#include "records/language_study.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tanviro {

// The chips of an annotated text: one row per token, in the service's order,
// keyed by position. Replaced whole when an annotation arrives. GUI thread only.
class AnnotatedTokenList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by AnnotatedTextModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        SurfaceRole = Qt::UserRole + 1,
        ReadingRole,     // the reading, empty when none
        ReadingLineRole, // the line above the surface
        IsKanjiRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_tokens.size()); }
    const std::vector<AnnotatedTokenDTO> &tokens() const { return m_tokens; }
    // The token at `position`, none outside the list.
    const AnnotatedTokenDTO *at(int position) const;
    void reset(std::vector<AnnotatedTokenDTO> tokens);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<AnnotatedTokenDTO> m_tokens;
};

} // namespace tanviro
