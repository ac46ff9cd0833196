/*
 * Wraps the process-wide services in plain functions, so the games store can call them without
 * knowing their classes. Each closure over a service holds it through a QPointer and tests it at
 * every call, so one destroyed before the store turns its entries into calls that do nothing.
 * Entries of a service passed as null stay unset, and callers must test an entry before they call
 * it.
 */
#include "games/GamesServices.h"

#include "core/FreedMemory.h"
#include "net/AvatarStore.h"
#include "net/Realtime.h"

#include <QPointer>

#include <memory>

namespace velmorra {

namespace {

// A setter of the one handler told of a flag of the socket as it changes;
// setting another replaces it.
std::function<void(std::function<void(bool)>)> followFlag(QPointer<Realtime> r, void (Realtime::*changed)(),
                                                          bool (Realtime::*flag)() const)
{
    // Shared, because a std::function may be copied: every copy of the returned setter must drop
    // the same earlier connection.
    auto link = std::make_shared<QMetaObject::Connection>();
    return [r, link, changed, flag](std::function<void(bool)> handler) {
        if (!r)
            return;
        // On the first call the handle is still empty, and disconnecting it does nothing.
        QObject::disconnect(*link);
        // The raw pointer cannot dangle in the slot: the socket is both sender and context, so the
        // connection ends with it. The handler hears of later changes only, not of the flag's
        // present value.
        Realtime *realtime = r;
        *link = QObject::connect(realtime, changed, realtime,
                                 [realtime, flag, handler = std::move(handler)] { handler((realtime->*flag)()); });
    };
}

} // namespace

GamesServices GamesServices::of(Realtime *realtime, Push *push, AvatarStore *avatars, FacebookLink *facebook)
{
    GamesServices s;
    s.releaseMemory = releaseFreedMemory;
    if (realtime) {
        QPointer<Realtime> r(realtime);
        // A socket that is gone answers false, just like a frame that was not sent.
        s.send = [r](const QJsonObject &frame) { return r && r->send(frame); };
        s.setEventHandler = [r](EventHandler handler) {
            if (r)
                r->setOnEvent(std::move(handler));
        };
        s.setConnectHandler = [r](ConnectHandler handler) {
            if (r)
                r->setOnConnect(std::move(handler));
        };
        s.setReplacedHandler = followFlag(r, &Realtime::replacedChanged, &Realtime::isReplaced);
        s.setLiveHandler = followFlag(r, &Realtime::liveChanged, &Realtime::isLive);
        s.connect = [r] {
            if (r)
                r->connect();
        };
    }
    if (push) {
        QPointer<Push> p(push);
        s.setTapHandler = [p](TapHandler handler) {
            if (p)
                p->setOnOpen(std::move(handler));
        };
        // A push service that is gone gives the same answer as no waiting tap.
        s.takePendingTap = [p]() -> std::optional<PushTap> { return p ? p->takePending() : std::nullopt; };
        s.registerPush = [p] {
            if (p)
                p->registerDevice();
        };
        s.setBadge = [p](int count) {
            if (p)
                p->setBadge(count);
        };
    }
    if (avatars) {
        QPointer<AvatarStore> a(avatars);
        s.invalidateAvatar = [a](const QString &pseudo) {
            if (a)
                a->invalidate(pseudo);
        };
        s.renameAvatar = [a](const QString &from, const QString &to) {
            if (a)
                a->rename(from, to);
        };
        s.recheckAvatars = [a] {
            if (a)
                a->checkAgain();
        };
    }
    if (facebook) {
        QPointer<FacebookLink> f(facebook);
        s.linkFacebook = [f](FacebookLink::StoreHooks hooks) {
            if (f)
                f->connect(std::move(hooks));
        };
    }
    return s;
}

} // namespace velmorra
