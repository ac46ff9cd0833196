#pragma once

#include "core/Clock.h"
#include "games/GamesStore.h"

#include <QObject>
#include <QPointer>

namespace velmorra {

// The notifications sheet's timing: each showing refreshes the list, then
// marks everything read 1.2 s after the refresh returned, or at once when
// the sheet closes before that (as soon as the refresh returns if it is
// still under way).
class NotificationsPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
public:
    static constexpr qint64 markReadAfterMs = 1200;

    explicit NotificationsPanel(QObject *parent = nullptr);
    ~NotificationsPanel() override;

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    // Uses the current hub context's clock when none is set.
    void setClock(Clock *clock) { m_clock = clock; }

    Q_INVOKABLE void shown();
    Q_INVOKABLE void closed();

signals:
    void storeChanged();

private:
    QCoro::Task<> run();
    void markRead();
    Clock *clock() const;

    QPointer<GamesStore> m_store;
    Clock *m_clock = nullptr;
    TimerHandle m_wait;
    bool m_running = false;
    bool m_closed = false;
};

} // namespace velmorra
