#pragma once

#include "games/GamesStore.h"

#include "friends/RecordList.h"

#include <QObject>
#include <QPointer>

namespace velmorra {

class FacebookLink;

// The Facebook section of the friends tab and the Facebook row of the
// profile: the link's state, the friends to offer, the row's line and its
// pulse, which follows only the changes of the store's highlight.
class FacebookPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool linked READ linked NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(bool pulse READ pulse NOTIFY pulseChanged)
    Q_PROPERTY(velmorra::RecordList *offers READ offers CONSTANT)

public:
    explicit FacebookPanel(QObject *parent = nullptr);

    GamesStore *store() const { return m_store; }
    // The highlight the store holds now is not a change: it starts no pulse.
    void setStore(GamesStore *store);
    // Uses the current friends context's link when none is set.
    void setLink(FacebookLink *link);

    bool linked() const;
    bool busy() const;
    QString detail() const;
    bool pulse() const { return m_pulse; }
    RecordList *offers() { return &m_offers; }

    Q_INVOKABLE void load();
    // Links again (the Facebook login, then the server), or links the first time.
    Q_INVOKABLE void relink();
    Q_INVOKABLE void unlink();

signals:
    void storeChanged();
    void changed();
    void pulseChanged();

private:
    void attach(FacebookLink *link);
    void update();

    QPointer<GamesStore> m_store;
    QPointer<FacebookLink> m_link;
    bool m_pulse = false;
    RecordList m_offers;
};

} // namespace velmorra
