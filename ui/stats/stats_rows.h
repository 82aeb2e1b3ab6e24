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

// One key figure: a title over the value and its unit, a note under them,
// and a symbol badge in the tint (a design token name).
struct Kpi
{
    Q_GADGET
    QML_VALUE_TYPE(kpi)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(QString subtext MEMBER subtext CONSTANT)

public:
    QString title;
    QString symbol;
    QString tint;
    QString value;
    QString unit;
    QString subtext;
    friend bool operator==(const Kpi &, const Kpi &) = default;
};

// A time range of the sidebar with the cards reviewed in it.
struct RangeRow
{
    Q_GADGET
    QML_VALUE_TYPE(rangeRow)
    Q_PROPERTY(int days MEMBER days CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString cards MEMBER cards CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    int days = 0;
    QString label;
    QString cards; // "12 cards"
    bool selected = false;
    friend bool operator==(const RangeRow &, const RangeRow &) = default;
};

// A skill of the sidebar: its page key, colour mark (a token name), label and figure.
struct SkillLink
{
    Q_GADGET
    QML_VALUE_TYPE(skillLink)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString dot MEMBER dot CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString key;
    QString dot;
    QString label;
    QString value;
    bool selected = false;
    friend bool operator==(const SkillLink &, const SkillLink &) = default;
};

// One finished mock exam of the history list.
struct ExamRow
{
    Q_GADGET
    QML_VALUE_TYPE(examRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString percent MEMBER percent CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(bool last MEMBER last CONSTANT)

public:
    QString id;
    QString percent; // "60%"
    QString tint;    // "matcha" when passed, else "accent"
    QString title;   // "JLPT N3 · Mixed exam"
    QString detail;  // "3/5 correct · Time 1m05s"
    QString date;
    bool last = false;
    friend bool operator==(const ExamRow &, const ExamRow &) = default;
};

// One friend (or the learner) on the weekly leaderboard.
struct LeaderRow
{
    Q_GADGET
    QML_VALUE_TYPE(leaderRow)
    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(QString rank MEMBER rank CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString cards MEMBER cards CONSTANT)
    Q_PROPERTY(bool first MEMBER first CONSTANT)
    Q_PROPERTY(bool isSelf MEMBER isSelf CONSTANT)
    Q_PROPERTY(bool challengeable MEMBER challengeable CONSTANT)
    Q_PROPERTY(bool challenging MEMBER challenging CONSTANT)

public:
    QString userId;
    QString rank; // "#1"
    QString name;
    QString cards; // "12 cards"
    bool first = false;
    bool isSelf = false;
    bool challengeable = false; // a friend, and someone is signed in
    bool challenging = false;   // a challenge to this friend is under way
    friend bool operator==(const LeaderRow &, const LeaderRow &) = default;
};

// One challenge between friends.
struct ChallengeRow
{
    Q_GADGET
    QML_VALUE_TYPE(challengeRow)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString score MEMBER score CONSTANT)
    Q_PROPERTY(bool answerable MEMBER answerable CONSTANT)

public:
    qint64 id = 0;
    QString title; // "vs Lan (7 days)"
    QString score; // "Score: You 3 — 5 Lan • pending"
    bool answerable = false;
    friend bool operator==(const ChallengeRow &, const ChallengeRow &) = default;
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
