#pragma once

#include <QJsonObject>
#include <QtGlobal>

namespace velmorra::server {

struct ServerContext;

// Tells a change of the user's face (photo, pseudo) to those who may see it:
// online friends, the people of the room the user sits in, those the user
// talks with and those whose request lists show the user, none blocked either
// way; and the user's own other apps.
void tellThoseWhoSee(const ServerContext &ctx, qint64 userId, const QJsonObject &frame);

} // namespace velmorra::server
