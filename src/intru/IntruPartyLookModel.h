#pragma once

#include "core/Clock.h"

#include <QObject>
#include <QPointer>

namespace velmorra {

class Haptics;
struct IntruPartyContext;

// One player alone with the phone and their secret card: turn it, read it,
// hide it. Once hidden, taps on the card do nothing while the phone is
// handed on (the button still turns it), and `done` follows 0.55 s after the
// first hiding, once.
class IntruPartyLookModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputsChanged)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY inputsChanged)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY inputsChanged)
    Q_PROPERTY(bool faceUp READ faceUp NOTIFY stateChanged)
    Q_PROPERTY(bool hiding READ hiding NOTIFY stateChanged)
    Q_PROPERTY(QString kicker READ kicker NOTIFY inputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY inputsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY stateChanged)
    Q_PROPERTY(QString buttonSymbol READ buttonSymbol NOTIFY stateChanged)
public:
    static constexpr qint64 hideMs = 550;

    explicit IntruPartyLookModel(QObject *parent = nullptr);
    IntruPartyLookModel(Clock &clock, Haptics &haptics, QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString role() const { return m_role; } // the role the player is told; empty: none
    void setRole(const QString &role);
    QString theme() const { return m_theme; }
    void setTheme(const QString &theme);

    bool faceUp() const { return m_faceUp; }
    bool hiding() const { return m_hiding; }
    QString kicker() const;
    QString title() const;
    QString subtitle() const;
    QString buttonTitle() const;
    QString buttonSymbol() const;

    Q_INVOKABLE void tapCard();
    Q_INVOKABLE void press();

signals:
    void inputsChanged();
    void stateChanged();
    void done();

private:
    QPointer<Clock> m_clock;
    Haptics &m_haptics;
    QString m_name;
    QString m_role;
    QString m_theme;
    bool m_faceUp = false;
    bool m_hiding = false;
};

} // namespace velmorra
