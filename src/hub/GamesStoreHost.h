#pragma once

#include "games/GamesStore.h"

#include <QObject>

#include <memory>

namespace velmorra {

// Owns the games store of one opening of the games universe: the tab shell
// creates one, and the store goes with it when the universe closes. Without
// a current HubContext there is no store.
class GamesStoreHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store CONSTANT)
public:
    explicit GamesStoreHost(QObject *parent = nullptr);
    ~GamesStoreHost() override;

    GamesStore *store() const { return m_store.get(); }

private:
    std::unique_ptr<GamesStore> m_store;
};

} // namespace velmorra
