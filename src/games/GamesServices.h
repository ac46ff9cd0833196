#pragma once

#include "net/FacebookLink.h"
#include "net/Push.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace velmorra {

class AvatarStore;
class Realtime;

// A tapped push notification as the push service hands it over.
using PushTap = Push::Tap;

// What the games store uses of the process-wide services of the session
// layer (realtime socket, push, avatar cache). The app fills it from those
// services; tests fill it with doubles. An unset entry is skipped.
struct GamesServices {
    using EventHandler = std::function<void(const QString &type, const QByteArray &frame)>;
    using ConnectHandler = std::function<void()>;
    using ReplacedHandler = std::function<void(bool replaced)>;
    using LiveHandler = std::function<void(bool live)>;
    using TapHandler = std::function<void(const PushTap &tap)>;

    // Realtime: write one frame and say whether it went (not while the
    // socket is down, opening or not greeted yet), replace the event and
    // "hello" handlers and the one told when a newer window takes the
    // socket's place or the socket comes back, replace the one told when the
    // socket is greeted or goes, ask for the connection.
    std::function<bool(const QJsonObject &frame)> send;
    std::function<void(EventHandler)> setEventHandler;
    std::function<void(ConnectHandler)> setConnectHandler;
    std::function<void(ReplacedHandler)> setReplacedHandler;
    std::function<void(LiveHandler)> setLiveHandler;
    std::function<void()> connect;

    // Push: replace the tap router, take the tap that came before any
    // router (clearing it), register the device, set the icon badge.
    std::function<void(TapHandler)> setTapHandler;
    std::function<std::optional<PushTap>()> takePendingTap;
    std::function<void()> registerPush;
    std::function<void(int count)> setBadge;

    // Avatars: fetch a pseudo's photo again; move a cached photo to a new
    // pseudo; check the photos again once the socket is back after it was
    // down, since their changes were not told meanwhile.
    std::function<void(const QString &pseudo)> invalidateAvatar;
    std::function<void(const QString &from, const QString &to)> renameAvatar;
    std::function<void()> recheckAvatars;

    // Facebook: run the link, reporting its toasts and pending requests to the store.
    std::function<void(FacebookLink::StoreHooks)> linkFacebook;

    // Memory: hand what the allocator kept after it was freed back to the system.
    std::function<void()> releaseMemory;

    // The app's own services; an absent one leaves its entries unset. The
    // memory is always the process's own.
    static GamesServices of(Realtime *realtime, Push *push, AvatarStore *avatars, FacebookLink *facebook = nullptr);
};

} // namespace velmorra
