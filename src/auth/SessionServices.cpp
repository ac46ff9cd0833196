/*
 * Builds the callbacks that AuthStore runs on sign-out, rename and sign-in, each forwarding to one
 * service through a QPointer that turns null when the service is destroyed.
 */
#include "auth/SessionServices.h"

#include "auth/AuthStore.h"
#include "net/AvatarStore.h"
#include "net/FacebookLink.h"
#include "net/Push.h"
#include "net/Realtime.h"

#include <QPointer>

namespace velmorra {

void connectSessionServices(AuthStore &store, Push &push, Realtime &realtime, AvatarStore &avatars,
                            FacebookLink &facebook)
{
    QPointer<Push> pushRef(&push);
    QPointer<Realtime> realtimeRef(&realtime);
    QPointer<AvatarStore> avatarsRef(&avatars);
    QPointer<FacebookLink> facebookRef(&facebook);
    // Positional, in the member order of SessionHooks: the four lambdas without parameters could
    // be swapped and still compile.
    store.setHooks({
        [pushRef](const std::optional<QString> &sessionToken) {
            if (!pushRef)
                return;
            if (sessionToken)
                pushRef->unregister(*sessionToken);
            // Outside the token check, so a sign-out without a token clears it too.
            pushRef->clearPending();
        },
        [realtimeRef] {
            if (realtimeRef)
                realtimeRef->disconnect();
        },
        [avatarsRef] {
            if (avatarsRef)
                avatarsRef->reset();
        },
        [facebookRef] {
            if (facebookRef)
                facebookRef->reset();
        },
        [avatarsRef](const QString &from, const QString &to) {
            if (avatarsRef)
                avatarsRef->rename(from, to);
        },
        [avatarsRef] {
            if (avatarsRef)
                avatarsRef->resume();
        },
    });
}

} // namespace velmorra
