#pragma once

// Every transfer record of the games endpoints and the realtime channel.
#include "wire/WireAccount.h"
#include "wire/WireDecode.h"
#include "wire/WireEvents.h"
#include "wire/WireMessage.h"
#include "wire/WirePeople.h"
#include "wire/WireRoom.h"
#include "wire/WireSocial.h"
