#pragma once

// Every transfer record of the games endpoints and the realtime channel.
#include "games/WireAccount.h"
#include "games/WireBodies.h"
#include "games/WireDecode.h"
#include "games/WireEvents.h"
#include "games/WireMessage.h"
#include "games/WirePeople.h"
#include "games/WireRoom.h"
#include "games/WireSocial.h"
