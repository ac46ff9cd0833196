#pragma once

#include "games/GamesStore.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace velmorra {

class Haptics;
enum class Feedback;

// The friends screens' controls that pair a feedback with a store call: each
// plays its own kind (none while "settings.haptics" is off), then acts. Also
// builds the player card's first value from what a screen holds.
class FriendActions : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
public:
    explicit FriendActions(QObject *parent = nullptr);

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    // Uses the current shell context's haptics when none is set.
    void setHaptics(Haptics *haptics) { m_haptics = haptics; }

    // A selection tick alone: chips, row and card opening, "Tout voir",
    // dismissing a suggestion.
    Q_INVOKABLE void select();
    Q_INVOKABLE void toggleRequest(const QString &userId);
    Q_INVOKABLE void toggleInvite(const QString &friendId);
    Q_INVOKABLE void toggleFavorite(const QString &friendId);
    Q_INVOKABLE void toggleReaction(const QString &feedId);
    Q_INVOKABLE void accept(const QString &userId);
    Q_INVOKABLE void decline(const QString &userId);
    Q_INVOKABLE void cancelRequest(const QString &userId);
    Q_INVOKABLE void goToFacebookLink();
    // The messages tab, opened on the conversation with `friendId`.
    Q_INVOKABLE void message(const QString &friendId);

    // The card's first value: from a Friend, a Person or a FriendRequest.
    Q_INVOKABLE QVariant targetOf(const QVariant &record) const;

signals:
    void storeChanged();

private:
    void feel(Feedback kind);
    Haptics *haptics() const;

    QPointer<GamesStore> m_store;
    Haptics *m_haptics = nullptr;
};

} // namespace velmorra
