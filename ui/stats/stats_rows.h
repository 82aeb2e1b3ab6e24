#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The rows the dashboard's cards draw: small values computed in C++ and read
// by the cards' Repeaters, one value per bar, cell or row.
namespace tanviro::stats {

// One day of the activity chart.
struct ActivityBar
{
    Q_GADGET
    QML_VALUE_TYPE(activityBar)
    Q_PROPERTY(double height MEMBER height CONSTANT)
    Q_PROPERTY(int fill MEMBER fill CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool today MEMBER today CONSTANT)

public:
    enum Fill { Idle, Active, Today };
    Q_ENUM(Fill)

    double height = 4;
    int fill = Idle;
    QString label; // the day of the month, empty where the column has none
    bool today = false;
    friend bool operator==(const ActivityBar &, const ActivityBar &) = default;
};

// One day of the twelve-week heatmap; cell (w, d) is index w·7 + d.
struct HeatCell
{
    Q_GADGET
    QML_VALUE_TYPE(heatCell)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(bool filled MEMBER filled CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)

public:
    int index = 0;
    double opacity = 0.12;
    bool filled = false; // accent when true, else the faint ink
    QString tooltip;
    friend bool operator==(const HeatCell &, const HeatCell &) = default;
};

// One day of the due forecast.
struct ForecastBar
{
    Q_GADGET
    QML_VALUE_TYPE(forecastBar)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(double height MEMBER height CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool today MEMBER today CONSTANT)

public:
    int count = 0;
    double height = 4;
    QString label;
    bool today = false;
    friend bool operator==(const ForecastBar &, const ForecastBar &) = default;
};

// A row with a label, a count against a whole and the bar's filled share:
// the coverage rows (learned of total) and the card-state rows (items of
// the vault).
struct ShareRow
{
    Q_GADGET
    QML_VALUE_TYPE(shareRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(int total MEMBER total CONSTANT)
    Q_PROPERTY(double share MEMBER share CONSTANT)

public:
    QString key;
    QString label;
    QString symbol;
    int count = 0;
    int total = 0;
    double share = 0; // 0 to 1
    friend bool operator==(const ShareRow &, const ShareRow &) = default;
};

// A level's figure: learned items per level, or the best exam percent.
struct LevelFigure
{
    Q_GADGET
    QML_VALUE_TYPE(levelFigure)
    Q_PROPERTY(QString level MEMBER level CONSTANT)
    Q_PROPERTY(int value MEMBER value CONSTANT)
    Q_PROPERTY(bool passed MEMBER passed CONSTANT)

public:
    QString level;
    int value = 0;
    bool passed = false; // an exam percent of 60 or more
    friend bool operator==(const LevelFigure &, const LevelFigure &) = default;
};

// One of the weakest items as its row shows it.
struct WeakRow
{
    Q_GADGET
    QML_VALUE_TYPE(weakRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString term MEMBER term CONSTANT)
    Q_PROPERTY(QString reading MEMBER reading CONSTANT)
    Q_PROPERTY(QString meaning MEMBER meaning CONSTANT)
    Q_PROPERTY(QString level MEMBER level CONSTANT)
    Q_PROPERTY(int reps MEMBER reps CONSTANT)
    Q_PROPERTY(int lapses MEMBER lapses CONSTANT)
    Q_PROPERTY(int recall MEMBER recall CONSTANT)
    Q_PROPERTY(bool last MEMBER last CONSTANT)

public:
    QString id;
    QString term;
    QString reading; // empty when it adds nothing to the term
    QString meaning;
    QString level;
    int reps = 0;
    int lapses = 0;
    int recall = 0; // percent
    bool last = false;
    friend bool operator==(const WeakRow &, const WeakRow &) = default;
};

// The rows as QML reads them.
template <typename Row> QVariantList variants(const QList<Row> &rows)
{
    QVariantList list;
    list.reserve(rows.size());
    for (const Row &row : rows)
        list.append(QVariant::fromValue(row));
    return list;
}

} // namespace tanviro::stats
