#pragma once

#include "games/GameMode.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

namespace velmorra {

class GamesStore;
class Haptics;

// The quick-match sheet: the table size, the opponents the server's queue
// found, and the queue itself. The queue is left exactly once when the
// sheet goes while still searching, however it goes: the model's end does it.
class QuickMatch : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("games/GamesStore.h")
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(velmorra::GameMode game READ game WRITE setGame NOTIFY gameChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(QStringList found READ found NOTIFY foundChanged)
    Q_PROPERTY(QVariantList seatRows READ seatRows NOTIFY foundChanged)
    Q_PROPERTY(bool full READ full NOTIFY foundChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY foundChanged)
    Q_PROPERTY(int columns READ columns NOTIFY countChanged)
public:
    static constexpr int maxColumns = 5;

    // Haptics from the current ShellContext (QML).
    explicit QuickMatch(QObject *parent = nullptr);
    explicit QuickMatch(Haptics *haptics, QObject *parent = nullptr);
    ~QuickMatch() override;

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    const GameMode &game() const { return m_game; }
    void setGame(const GameMode &game);
    int count() const { return m_count; }
    // A new size is remembered for the game and queued for at once.
    void setCount(int count);

    // The queue's names without the local player.
    QStringList found() const;
    // "Toi", the names found, then free seats, keyed by position: {key, name}.
    QVariantList seatRows() const;
    bool full() const;
    QString statusLine() const;
    int columns() const;

    // The sheet is on screen: queue for the game at the current size.
    Q_INVOKABLE void start();
    // "Annuler": leaves the queue and closes the sheet.
    Q_INVOKABLE void cancel();

signals:
    void storeChanged();
    void gameChanged();
    void countChanged();
    void foundChanged();

private:
    void queue();
    void onQueueChanged();

    QPointer<GamesStore> m_store;
    Haptics *m_haptics = nullptr;
    GameMode m_game;
    int m_count = 0;
    int m_foundCount = 0;
    bool m_started = false;
};

} // namespace velmorra
