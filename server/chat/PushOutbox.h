#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velmorra::server {

// The pushes a real back end would hand to the push service. A development
// server reaches no push service, so it keeps the latest ones here, for
// tests and for the log.
class PushOutbox {
public:
    struct Push {
        QString token; // the device's
        QString kind;  // as the notification's
        QString title;
        QString body;
        std::optional<QString> fromId;
        std::optional<QString> roomCode;
    };

    static constexpr qsizetype Kept = 200;

    void send(const QStringList &tokens, const Push &push);
    const QList<Push> &sent() const { return m_sent; } // oldest first

private:
    QList<Push> m_sent;
};

} // namespace velmorra::server
