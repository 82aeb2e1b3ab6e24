#pragma once

#include "pronunciation/practice_bank.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;

// The pronunciation studio's state: the category chip, the chosen practice
// item, the learner's manual entry, the rows of the list (the items of the
// chosen category, in bank order) and the target the practice card shows.
// It takes the word another screen left in `AppModel.pronunciationSeed` when
// it gets its application state, and again whenever the seed changes,
// opening it as a manual entry. Rows: item, itemId, marked, row. GUI thread
// only.
class PronunciationStudioModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    Q_PROPERTY(QString category READ category NOTIFY categoryChanged)
    Q_PROPERTY(bool manualEntry READ manualEntry NOTIFY categoryChanged)
    Q_PROPERTY(int count READ count NOTIFY categoryChanged)
    Q_PROPERTY(QString customText READ customText WRITE setCustomText NOTIFY customTextChanged)
    Q_PROPERTY(int selectedId READ selectedId NOTIFY selectedChanged)
    // The practice card's inputs.
    Q_PROPERTY(QString targetKana READ targetKana NOTIFY targetChanged)
    Q_PROPERTY(QString targetKanji READ targetKanji NOTIFY targetChanged)
    Q_PROPERTY(QString meaning READ meaning NOTIFY targetChanged)
    Q_PROPERTY(QString tip READ tip NOTIFY targetChanged)
    // An integer, or undefined when there is none.
    Q_PROPERTY(QVariant pitchNumber READ pitchNumberValue NOTIFY targetChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1, IdRole, MarkedRole, IndexRole };

    explicit PronunciationStudioModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    AppModel *app() const { return m_app; }
    // Follows the seed of `app` and takes the one it holds now.
    void setApp(AppModel *app);
    QStringList categories() const { return PracticeBank::categories(); }
    const QString &category() const { return m_category; }
    bool manualEntry() const;
    int count() const { return int(m_filtered.size()); }
    const QList<PracticeItem> &filtered() const { return m_filtered; }
    const PracticeItem &selected() const { return m_selected; }
    int selectedId() const { return m_selected.id; }
    const QString &customText() const { return m_customText; }
    void setCustomText(const QString &text);

    // In manual entry the entry trimmed of spaces and tabs (line breaks
    // stay), else the chosen item's texts.
    QString targetKana() const;
    QString targetKanji() const;
    QString meaning() const;
    // None in manual entry.
    std::optional<QString> tipText() const;
    QString tip() const { return tipText().value_or(QString()); }
    std::optional<int> pitchNumber() const;
    QVariant pitchNumberValue() const;

    // A chip: every chip but "Manual entry" moves the selection to the first
    // item of its category (all items for "All"), when there is one.
    Q_INVOKABLE void chooseCategory(const QString &category);
    // A row, by its item's id; in manual entry the category returns to "All".
    Q_INVOKABLE void choose(const QString &itemId);
    // Takes a present, non-empty seed: clears it and opens it, as it is, as
    // the manual entry. An absent or empty seed stays as it is.
    Q_INVOKABLE void consumeSeed();

Q_SIGNALS:
    void appChanged();
    void categoryChanged();
    void customTextChanged();
    void selectedChanged();
    void targetChanged();

private:
    void setCategory(const QString &category);
    void setSelected(const PracticeItem &item);
    void markedRowsChanged(const PracticeItem &before);

    QPointer<AppModel> m_app;
    QString m_category;
    PracticeItem m_selected;
    QString m_customText;
    QList<PracticeItem> m_filtered;
};

} // namespace tanviro
