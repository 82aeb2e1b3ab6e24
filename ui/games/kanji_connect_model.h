#pragma once

#include "games/game_session.h"
#include "games/game_tile_list.h"
#include "games/kanji_connect_rules.h"

namespace tanviro {

// Kanji connect: up to four kanji in one column and their Hán Việt readings
// in another, each in its own random order. A tap in each column judges the
// pair: a match leaves the board and is spoken, a wrong pair flashes for
// 0.4 s, after which both selections clear. A cleared board brings the next
// four pairs until the pool is used up. Counts pairs, the streak and
// mistakes; keeps no best. GUI thread only.
class KanjiConnectModel : public GameSession
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tanviro::GameTileList *kanjiColumn READ kanjiColumn CONSTANT)
    Q_PROPERTY(tanviro::GameTileList *hanVietColumn READ hanVietColumn CONSTANT)
    Q_PROPERTY(int matched READ matched NOTIFY countsChanged)
    Q_PROPERTY(int streak READ streak NOTIFY countsChanged)
    Q_PROPERTY(int mistakes READ mistakes NOTIFY countsChanged)
    // The pairs not yet matched, the board's included.
    Q_PROPERTY(int left READ left NOTIFY countsChanged)
    // "3 pairs", and the finish line "10 pairs · 1 mistake".
    Q_PROPERTY(QString pairsText READ pairsText NOTIFY countsChanged)
    Q_PROPERTY(QString resultLine READ resultLine NOTIFY countsChanged)

public:
    static constexpr std::chrono::milliseconds flash{400};

    // On the installed screen environment.
    explicit KanjiConnectModel(QObject *parent = nullptr);
    // `app`, `clock` and `speaker` must outlive the model.
    KanjiConnectModel(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                      QObject *parent = nullptr);

    GameTileList *kanjiColumn() { return &m_kanjiColumn; }
    GameTileList *hanVietColumn() { return &m_hanVietColumn; }
    int matched() const { return m_matched; }
    int streak() const { return m_streak; }
    int mistakes() const { return m_mistakes; }
    int left() const { return static_cast<int>(m_pairs.size()); }
    QString pairsText() const { return games::connectPairsText(m_matched); }
    QString resultLine() const { return games::connectResultLine(m_matched, m_mistakes); }
    const QList<games::KanjiPair> &pairs() const { return m_pairs; }
    const QList<games::KanjiPair> &kanjiSide() const { return m_left; }
    const QList<games::KanjiPair> &hanVietSide() const { return m_right; }
    const games::ConnectSelection &selection() const { return m_selection; }
    bool flashing() const { return m_flashWrong; }

    // A tap on the tile at `row` of the kanji column (side 0) or of the Hán
    // Việt column (side 1).
    Q_INVOKABLE void pick(int side, int row);
    // "New game": the same source again.
    Q_INVOKABLE void replay() { retry(); }

Q_SIGNALS:
    void countsChanged();

protected:
    void beginLoad() override;
    QCoro::Task<void> fetchAndDeal(quint64 generation) override;
    bool inPlay() const override { return !m_pairs.isEmpty(); }

private:
    QCoro::Task<void> endFlash(quint64 generation);
    void dealBoard();
    void match(int id);
    void showColumns();
    void restyleColumns();

    GameTileList m_kanjiColumn;
    GameTileList m_hanVietColumn;
    QList<games::KanjiPair> m_pairs;
    QList<games::KanjiPair> m_left;
    QList<games::KanjiPair> m_right;
    games::ConnectSelection m_selection;
    bool m_flashWrong = false; // the selected Hán Việt tile shows the wrong look
    int m_matched = 0;
    int m_streak = 0;
    int m_mistakes = 0;
};

} // namespace tanviro
