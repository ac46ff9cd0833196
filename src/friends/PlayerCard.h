#pragma once

#include "games/GamesStore.h"

#include "games/People.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

namespace velmorra {

class Clock;
class Haptics;

// The player card: the player shown (the presenter's value, then the
// server's once), its derived lines, and its actions. The actions that
// navigate run after the card has closed, on the store's clock.
class PlayerCard : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QVariant target READ targetValue WRITE setTargetValue NOTIFY targetChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY targetChanged)
    Q_PROPERTY(QString name READ name NOTIFY targetChanged)
    Q_PROPERTY(bool isFriend READ isFriend NOTIFY targetChanged)
    Q_PROPERTY(QString handleLine READ handleLine NOTIFY targetChanged)
    // Renewed with the target and at every minute tick (a last-seen time).
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY statusChanged)
    Q_PROPERTY(QString mutualText READ mutualText NOTIFY targetChanged)
    Q_PROPERTY(bool showsOnline READ showsOnline NOTIFY targetChanged)
    Q_PROPERTY(QString gamesText READ gamesText NOTIFY targetChanged)
    Q_PROPERTY(QString winsText READ winsText NOTIFY targetChanged)
    Q_PROPERTY(QString rateText READ rateText NOTIFY targetChanged)
    Q_PROPERTY(bool hasFavorite READ hasFavorite NOTIFY targetChanged)
    Q_PROPERTY(QString favoriteTitle READ favoriteTitle NOTIFY targetChanged)
    Q_PROPERTY(QString favoriteSymbol READ favoriteSymbol NOTIFY targetChanged)
    Q_PROPERTY(bool sent READ sent NOTIFY sentChanged)
    Q_PROPERTY(QStringList reportReasons READ reportReasons CONSTANT)

public:
    static constexpr qint64 messageDelayMs = 400;
    static constexpr qint64 playDelayMs = 450;

    explicit PlayerCard(QObject *parent = nullptr);

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    void setClock(Clock *clock) { m_clock = clock; }
    void setHaptics(Haptics *haptics) { m_haptics = haptics; }

    const ProfileTarget &target() const { return m_target; }
    void setTarget(const ProfileTarget &target);
    QVariant targetValue() const { return QVariant::fromValue(m_target); }
    void setTargetValue(const QVariant &target);

    QString userId() const { return m_target.id; }
    QString name() const { return m_target.name; }
    bool isFriend() const { return m_target.isFriend; }
    QString handleLine() const;
    QString statusText() const;
    QString statusTone() const;
    // Only without a status line, and from one friend in common.
    QString mutualText() const;
    bool showsOnline() const;
    QString gamesText() const { return QString::number(m_target.games); }
    QString winsText() const { return QString::number(m_target.wins); }
    QString rateText() const;
    bool hasFavorite() const { return m_target.favorite.has_value(); }
    QString favoriteTitle() const;
    QString favoriteSymbol() const;
    bool sent() const;
    static QStringList reportReasons();

    // Asks the server for the player once; its copy replaces the shown one,
    // keeping the shown status when the reply carries none.
    Q_INVOKABLE void refresh();
    // The card closes first; these finish after it, whatever happens meanwhile.
    Q_INVOKABLE void message();
    Q_INVOKABLE void playTogether();
    Q_INVOKABLE void toggleRequest();
    Q_INVOKABLE void remove();
    Q_INVOKABLE void block();
    Q_INVOKABLE void report(const QString &reason);

signals:
    void storeChanged();
    void targetChanged();
    void statusChanged();
    void sentChanged();

private:
    Clock *clock() const;
    Haptics *haptics() const;

    QPointer<GamesStore> m_store;
    Clock *m_clock = nullptr;
    Haptics *m_haptics = nullptr;
    ProfileTarget m_target;
};

} // namespace velmorra
