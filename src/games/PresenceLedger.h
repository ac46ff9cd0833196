#pragma once

#include "games/FriendStatus.h"

#include <QHash>
#include <QString>

#include <optional>

namespace velmorra {

// Which of two accounts of a friend's presence is the newer: a social answer
// or a presence frame. The socket and the HTTP replies travel apart, so an
// answer the server made before a frame may arrive after it; a frame that
// came after the reload was asked is newer than its answer, and so is an
// answer asked later. And while the socket is down nothing tells who is
// there, so nobody shows live whatever an answer says.
class PresenceLedger {
public:
    // A social reload is asked now; what is heard from now on is newer than
    // its answer. Returns the answer's place in that order.
    quint64 asked();
    // An answer came, or a reload failed.
    void answered();
    // A presence frame about `userId`.
    void heard(const QString &userId, const FriendStatus &status);
    // The status to show of a friend whose answer, asked at `mark`, says
    // `answer`; `shown` is what shows of her now, if she is listed. What is
    // shown is kept as of `mark` for the answers still on their way.
    FriendStatus resolve(const QString &userId, const FriendStatus &answer, quint64 mark,
                         const std::optional<FriendStatus> &shown);

    void linkLost() { m_down = true; }
    void linkBack() { m_down = false; }
    bool isDown() const { return m_down; }

    // What shows of someone while nothing tells whether she is there: the
    // last seen she had when she was offline already, else no time.
    static FriendStatus notLive(const std::optional<FriendStatus> &shown);

private:
    struct Known {
        quint64 at = 0;
        FriendStatus status;
    };
    void note(const QString &userId, quint64 at, const FriendStatus &status);

    quint64 m_order = 0;
    // Only reloads on their way compare against what was heard: with none,
    // nothing needs keeping.
    int m_onTheirWay = 0;
    QHash<QString, Known> m_known;
    bool m_down = false;
};

} // namespace velmorra
