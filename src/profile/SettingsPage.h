#pragma once

#include "games/GamesStore.h"

#include <QObject>
#include <QPointer>

namespace velmorra {

class Defaults;
class Push;

// The settings page's switches: nine stored ones (on unless stored off) and
// the push switch, which only asks Push. Each of the seven account switches
// that the user moves sends the seven values; the page's showing sends nothing.
class SettingsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool pushEnabled READ pushEnabled NOTIFY pushChanged)
    Q_PROPERTY(QString pushProblem READ pushProblem NOTIFY pushChanged)
    Q_PROPERTY(int revision READ revision NOTIFY switchesChanged)

public:
    explicit SettingsPage(QObject *parent = nullptr);
    // Collaborators default to the current profile context's.
    void setServices(Defaults *defaults, Push *push);

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);

    bool pushEnabled() const;
    QString pushProblem() const;
    // Bumped on each write, so that QML re-reads the switches.
    int revision() const { return m_revision; }

    Q_INVOKABLE bool isOn(const QString &key) const;
    // The user moved the switch of `key`.
    Q_INVOKABLE void toggle(const QString &key, bool on);
    Q_INVOKABLE void setPush(bool on);

signals:
    void storeChanged();
    void pushChanged();
    void switchesChanged();

private:
    QPointer<GamesStore> m_store;
    Defaults *m_defaults = nullptr;
    QPointer<Push> m_push;
    QList<QMetaObject::Connection> m_pushConnections;
    int m_revision = 0;
};

} // namespace velmorra
