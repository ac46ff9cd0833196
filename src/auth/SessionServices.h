#pragma once

namespace velmorra {

class AuthStore;
class AvatarStore;
class FacebookLink;
class Push;
class Realtime;

// Gives the account store what it touches when the session ends or begins
// or the pseudo changes: the push registration (and a tap still waiting),
// the socket, the avatar cache and the Facebook link. The services are held
// weakly: one that is gone is skipped.
void connectSessionServices(AuthStore &store, Push &push, Realtime &realtime, AvatarStore &avatars,
                            FacebookLink &facebook);

} // namespace velmorra
