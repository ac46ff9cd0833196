/*
 * Logs each push and keeps one copy per device in a bounded list that drops its oldest entries.
 */
#include "chat/PushOutbox.h"

#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(lcPush, "velmorra.server.push")

namespace velmorra::server {

void PushOutbox::send(const QStringList &tokens, const Push &push)
{
    if (tokens.isEmpty())
        return;
    // Device tokens stay out of the log.
    qCInfo(lcPush).noquote() << QStringLiteral("push \"%1\" to %2 device(s)").arg(push.kind).arg(tokens.size());
    for (const auto &token : tokens) {
        auto copy = push;
        copy.token = token;
        m_sent.append(copy);
    }
    // New copies go to the end, so the oldest are in front: 199 kept and 3 added make 202, and the
    // first 2 go.
    if (m_sent.size() > Kept)
        m_sent.remove(0, m_sent.size() - Kept);
}

} // namespace velmorra::server
