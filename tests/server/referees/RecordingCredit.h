#pragma once

#include <QHash>
#include <QList>
#include <QString>

// A referee's credit callback for tests: keeps each credited standing list
// in `credited` and answers each human 100 + their rank as XP.
template <typename Standing>
auto recordingCredit(QList<QList<Standing>> &credited)
{
    return [&credited](const QList<Standing> &standings) {
        credited.append(standings);
        QHash<QString, qint64> xp;
        for (const auto &s : standings) {
            if (!s.isBot)
                xp.insert(s.userId, 100 + s.rank);
        }
        return xp;
    };
}
