/*
 * Declares the refusals that the social routes share, each a complete reply ready to be returned.
 */
#pragma once

#include "http/ApiReply.h"

namespace velmorra::server::SocialErrors {

ApiReply unknownPlayer();
ApiReply notYourself();
ApiReply alreadyFriends();
ApiReply requestsClosed();
ApiReply unblockFirst();
ApiReply tooManyRequests();
ApiReply requestGone();
ApiReply feedEntryGone();
ApiReply queryTooLong();

} // namespace velmorra::server::SocialErrors
