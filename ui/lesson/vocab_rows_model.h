#pragma once

#include "records/courses.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tanviro {

class AppModel;

// The rows of a lesson's vocabulary tab, one per word in lesson order, keyed
// by position. A row is expanded while the workspace's expanded word id is
// its word's; moving the expansion updates the rows it touches, never the
// whole list. Texts come from the service and are shown as plain text. GUI
// thread only.
class VocabRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LessonWorkspaceModel.")

public:
    enum Role {
        WordIdRole = Qt::UserRole + 1,
        ExpressionRole,
        ReadingRole, // empty when it equals the expression (no reading line)
        MeaningRole,
        HanVietRole,
        ExampleJaRole,
        ExampleViRole,
        MnemonicRole, // empty when absent
        ImageUrlRole, // the resolved picture address, empty when none
        ExpandedRole,
        PositionTextRole, // "2/5"
        CanPreviousRole,
        CanNextRole,
        CardRole, // the word's study card as a card value, for the card face
    };
    Q_ENUM(Role)

    explicit VocabRowsModel(QObject *parent = nullptr);

    // The words of the loaded lesson (none without one); `app` resolves
    // picture addresses and may be none.
    void setWords(const std::vector<LessonVocabItemDTO> *words, const AppModel *app);
    void setExpanded(const std::optional<QString> &wordId);
    // The row of the first word with the id, -1 when none has it.
    int rowOf(const QString &wordId) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<LessonVocabItemDTO> m_words;
    std::vector<QUrl> m_images;
    QDateTime m_now; // when the words came: the cards' fresh memory is due then
    std::optional<QString> m_expanded;
};

} // namespace tanviro
