/*
 * Keeps a list model over the practice bank together with the target that is to be spoken, which
 * comes either from the selected item or from the learner's own text. Choosing a category,
 * choosing a row and taking a seed all go through setCategory, setSelected and setCustomText,
 * which return early when nothing changes and otherwise store first and signal afterwards. The
 * category decides which source the target uses, so targetChanged is sent when that source
 * switches or when the source in use changes. The selection outlives manual entry and filters that
 * do not list it.
 */
#include "pronunciation/pronunciation_studio_model.h"

#include "state/app_model.h"
#include "text/search_text.h"

#include <algorithm>

namespace tanviro {

namespace {

// The bank's first category stands for all items and its last for manual entry, so the order of
// PracticeBank::categories() matters. Putting another category at either end would change what
// these two helpers mean.
const QString &allCategory()
{
    return PracticeBank::categories().constFirst();
}

const QString &customCategory()
{
    return PracticeBank::categories().constLast();
}

// A category that no item carries gives an empty list, not an error.
QList<PracticeItem> itemsOf(const QString &category)
{
    if (category == allCategory())
        return PracticeBank::items();
    QList<PracticeItem> items;
    for (const PracticeItem &item : PracticeBank::items()) {
        if (item.category == category)
            items.append(item);
    }
    return items;
}

QVariantMap practiceItemValue(const PracticeItem &item)
{
    // Without a pitch number the map holds an invalid QVariant, which QML reads as undefined. A
    // pitch number of 0 is a real value and stays distinct from that.
    const std::optional<int> number = item.pitchNumber();
    return {{QStringLiteral("id"), item.id},
            {QStringLiteral("category"), item.category},
            {QStringLiteral("kanji"), item.kanji},
            {QStringLiteral("kana"), item.kana},
            {QStringLiteral("meaning"), item.meaning},
            {QStringLiteral("pitchNumber"), number ? QVariant(*number) : QVariant()}};
}

} // namespace

// Taking the first item requires a bank that is not empty. The category, selection and rows start
// out in agreement, so no reset or signal is needed here.
PronunciationStudioModel::PronunciationStudioModel(QObject *parent)
    : QAbstractListModel(parent), m_category(allCategory()), m_selected(PracticeBank::items().constFirst()),
      m_filtered(PracticeBank::items())
{}

int PronunciationStudioModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PronunciationStudioModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PracticeItem &item = m_filtered.at(index.row());
    switch (role) {
    case ItemRole:
        return practiceItemValue(item);
    case IdRole:
        // The id goes out as text because choose() compares against the same text form.
        return QString::number(item.id);
    case MarkedRole:
        // The selection is kept during manual entry, so the mark has to be suppressed here
        // explicitly.
        return !manualEntry() && item == m_selected;
    case IndexRole:
        return index.row();
    default:
        return {};
    }
}

QHash<int, QByteArray> PronunciationStudioModel::roleNames() const
{
    return {{ItemRole, "item"}, {IdRole, "itemId"}, {MarkedRole, "marked"}, {IndexRole, "row"}};
}

void PronunciationStudioModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // Without this, a replaced application state could still push its seeds into this model.
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (m_app)
        connect(m_app, &AppModel::pronunciationSeedChanged, this, &PronunciationStudioModel::consumeSeed);
    Q_EMIT appChanged();
    // The connection reports only later changes, so a seed that was set before this call has to be
    // fetched directly.
    consumeSeed();
}

bool PronunciationStudioModel::manualEntry() const
{
    return m_category == customCategory();
}

void PronunciationStudioModel::setCustomText(const QString &text)
{
    if (m_customText == text)
        return;
    m_customText = text;
    Q_EMIT customTextChanged();
    // Outside manual entry the target comes from the selected item, so the stored text can change
    // without affecting it.
    if (manualEntry())
        Q_EMIT targetChanged();
}

QString PronunciationStudioModel::targetKana() const
{
    return manualEntry() ? trimSpacesAndTabs(m_customText) : m_selected.kana;
}

QString PronunciationStudioModel::targetKanji() const
{
    return manualEntry() ? trimSpacesAndTabs(m_customText) : m_selected.kanji;
}

QString PronunciationStudioModel::meaning() const
{
    return manualEntry() ? QString() : m_selected.meaning;
}

std::optional<QString> PronunciationStudioModel::tipText() const
{
    return manualEntry() ? std::nullopt : std::optional(m_selected.tip);
}

std::optional<int> PronunciationStudioModel::pitchNumber() const
{
    return manualEntry() ? std::nullopt : m_selected.pitchNumber();
}

QVariant PronunciationStudioModel::pitchNumberValue() const
{
    const std::optional<int> number = pitchNumber();
    return number ? QVariant(*number) : QVariant();
}

void PronunciationStudioModel::chooseCategory(const QString &category)
{
    // This has to come first, because it refills m_filtered, from which the new selection is
    // taken. Choosing the current category again leaves the rows alone but still moves the
    // selection back to the first item.
    setCategory(category);
    if (category == customCategory())
        return;
    const QList<PracticeItem> &items = m_filtered;
    if (!items.isEmpty())
        setSelected(items.constFirst());
}

void PronunciationStudioModel::choose(const QString &itemId)
{
    const QList<PracticeItem> &bank = PracticeBank::items();
    const auto item = std::find_if(bank.cbegin(), bank.cend(), [&itemId](const PracticeItem &each) {
        return QString::number(each.id) == itemId;
    });
    // An id that matches no item changes nothing, not even the manual entry category.
    if (item == bank.cend())
        return;
    // Any other category stays, even when it does not list the chosen item. Leaving manual entry
    // announces the target by itself, which matters when the chosen item is already the selected
    // one and setSelected returns early.
    if (manualEntry())
        setCategory(allCategory());
    setSelected(*item);
}

void PronunciationStudioModel::consumeSeed()
{
    if (!m_app)
        return;
    const std::optional<QString> seed = m_app->pronunciationSeed();
    if (!seed || seed->isEmpty())
        return;
    const QString text = *seed;
    // The seed is cleared before it is used, so a nested call caused by the clearing finds no seed
    // and returns.
    m_app->setPronunciationSeed(std::nullopt);
    // Switching the category first makes setCustomText announce the new target. If the text equals
    // the stored one, the switch itself has already announced it.
    setCategory(customCategory());
    setCustomText(text);
}

void PronunciationStudioModel::setCategory(const QString &category)
{
    if (m_category == category)
        return;
    // Read before m_category changes, since manualEntry() is derived from it.
    const bool wasManual = manualEntry();
    m_category = category;
    // The reset makes views read every row again, so it covers the marks as well as the new items.
    beginResetModel();
    m_filtered = itemsOf(category);
    endResetModel();
    Q_EMIT categoryChanged();
    // Moving between two listed categories leaves the target alone, because it still comes from
    // m_selected.
    if (wasManual != manualEntry())
        Q_EMIT targetChanged();
}

void PronunciationStudioModel::setSelected(const PracticeItem &item)
{
    if (m_selected == item)
        return;
    // A copy is needed because the next line overwrites the member, and the row that loses its
    // mark must still be found.
    const PracticeItem before = m_selected;
    m_selected = item;
    markedRowsChanged(before);
    Q_EMIT selectedChanged();
    if (!manualEntry())
        Q_EMIT targetChanged();
}

// Signals only the rows whose mark can differ. Going from item 1 to item 4 with the whole bank
// listed touches rows 0 and 3, and an item that the current category leaves out gets no signal.
void PronunciationStudioModel::markedRowsChanged(const PracticeItem &before)
{
    for (int row = 0; row < count(); ++row) {
        const PracticeItem &item = m_filtered.at(row);
        if (item == before || item == m_selected)
            Q_EMIT dataChanged(index(row), index(row), {MarkedRole});
    }
}

} // namespace tanviro
