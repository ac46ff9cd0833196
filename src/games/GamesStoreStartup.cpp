/*
 * Brings the store up for an account: load picks the account's storage keys, restores favourites
 * and cached progress, then starts the live link and the syncs. startSocial installs its handlers
 * before connecting, so events arriving on connection find them in place. The services are
 * optional, and a missing one is skipped.
 */
#include "wire/Account.h"
#include "core/Defaults.h"
#include "games/GamesStore.h"

#include "games/GifRecents.h"
#include "net/Api.h"

#include <QPointer>

namespace velmorra {

void GamesStore::load(const std::optional<Account> &account)
{
    if (!account)
        return;
    if (m_myID != account->id) {
        m_myID = account->id;
        emit myIDChanged();
    }
    // Separates stored data by account. With an empty id the lowercased pseudo is used, so "Ana"
    // and "ana" share the key "ana".
    const QString key = account->id.isEmpty() ? account->pseudo.toLower() : account->id;

    m_favoritesKey = favoritesPrefix + key;
    m_gifRecentsKey = GifRecents::key + QLatin1Char('.') + key;
    const auto stored = m_defaults.stringList(*m_favoritesKey).value_or(QStringList());
    setFavorites(QSet<QString>(stored.begin(), stored.end()));

    const QString progressKey = progressPrefix + key;
    // Loading the same account again keeps the progress in memory, which may be newer than the
    // cached copy.
    if (m_progressKey != progressKey) {
        m_progressKey = progressKey;
        PlayerProgress cached;
        try {
            // If decoding throws, cached keeps its default value and the account starts from blank
            // progress until syncProgress runs.
            cached = PlayerProgress::fromJson(m_defaults.value(progressKey), DateEncoding::secondsSince2001);
        } catch (const DecodeError &) {
        }
        setProgress(cached);
    }

    // The socket and the first refreshes come up before the syncs start.
    startSocial();
    startupSyncs();
}

void GamesStore::load(const Account &account)
{
    load(std::optional(account));
}

// The syncs run one after the other, and the store may be gone once the first ends.
QCoro::Task<> GamesStore::startupSyncs()
{
    QPointer self(this);
    co_await syncProgress();
    if (self)
        co_await self->syncPrivacy();
}

void GamesStore::startSocial()
{
    QPointer self(this);
    if (m_services.setEventHandler) {
        m_services.setEventHandler([self](const QString &type, const QByteArray &frame) {
            if (self)
                self->handle(type, frame);
        });
    }
    if (m_services.setConnectHandler) {
        m_services.setConnectHandler([self] {
            if (self)
                self->onConnected();
        });
    }
    if (m_services.setReplacedHandler) {
        m_services.setReplacedHandler([self](bool replaced) {
            // Signals only a real change, as the handler may repeat the same value.
            if (self && self->m_replaced != replaced) {
                self->m_replaced = replaced;
                emit self->replacedChanged();
            }
        });
    }
    if (m_services.setLiveHandler) {
        m_services.setLiveHandler([self](bool live) {
            if (self && !live)
                self->onLinkLost();
        });
    }
    if (m_services.connect)
        m_services.connect();
    refreshSocial();
    refreshNotifications();
    if (m_services.setTapHandler) {
        const GamesServices::TapHandler router = [self](const PushTap &tap) {
            if (self)
                self->openAlert(tap.kind, tap.fromId, tap.roomCode);
        };
        m_services.setTapHandler(router);
        // A tap made before the handler existed is fetched here and takes the same route as later
        // ones.
        if (m_services.takePendingTap) {
            if (const auto tap = m_services.takePendingTap())
                router(*tap);
        }
    }
    if (m_services.registerPush)
        m_services.registerPush();
}

// Reconnects only if this link was marked as replaced.
void GamesStore::comeBack()
{
    if (m_replaced && m_services.connect)
        m_services.connect();
}

} // namespace velmorra
