#pragma once

#include "games/GamesStore.h"
#include "intru/IntruPartyGame.h"

#include <QObject>
#include <QPointer>

namespace velmorra {

class IntruPartySetupModel;
struct IntruPartyContext;

// The party mode's owner: the only strong reference to the running party,
// none while the setup shows. Closing clears the store's full-screen session.
class IntruPartyRoot : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::IntruPartyGame *game READ game NOTIFY gameChanged)
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
public:
    explicit IntruPartyRoot(QObject *parent = nullptr);
    IntruPartyRoot(const IntruPartyContext &context, QObject *parent = nullptr);
    ~IntruPartyRoot() override;

    IntruPartyGame *game() const { return m_game; }
    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);

    // A new party with the setup's resolved names and settings.
    Q_INVOKABLE void start(velmorra::IntruPartySetupModel *setup);
    // Drops the party; the setup comes back.
    Q_INVOKABLE void newTable();
    // Leaves the party mode.
    Q_INVOKABLE void close();

signals:
    void gameChanged();
    void storeChanged();

private:
    void replaceGame(IntruPartyGame *game);

    const IntruPartyContext &m_context;
    IntruPartyGame *m_game = nullptr;
    QPointer<GamesStore> m_store;
};

} // namespace velmorra
