#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QRandomGenerator;

namespace velmorra {

class Defaults;

// Two close words of one theme; `id` is what the memory of recent pairs keeps.
struct IntruPair {
    QString id;
    QString theme;
    QString a;
    QString b;

    friend bool operator==(const IntruPair &, const IntruPair &) = default;
};

// The words of one party round.
struct IntruDraw {
    QString civil;
    QString intrus;
    QString theme; // the drawn pair's own theme id
};

// The word-pair list shipped with the app, and the draw that avoids the
// pairs played recently on this device.
namespace IntruWords {

inline const QString recentKey = QStringLiteral("intrurush.recentPairs");
constexpr int recentLimit = 120;

// The shipped list, loaded once; the built-in pairs when the resource is
// missing, malformed or empty. Never empty.
const QList<IntruPair> &pairs();
const QList<IntruPair> &builtIn();

// {"pairs": [{"id","theme","a","b"}, …]}, all or nothing; none when the
// text does not decode or holds no pair.
std::optional<QList<IntruPair>> decode(const QByteArray &json);

// Draws a pair of `theme` ("all" for any) from `list`, avoiding and then
// recording the ids in `recent` (the newest `recentLimit` kept), and tosses
// which word the civils get.
IntruDraw draw(const QString &theme, QStringList &recent, QRandomGenerator &random,
               const QList<IntruPair> &list = pairs());

// The same draw, with the memory of recent pairs kept in `defaults`.
IntruDraw draw(const QString &theme, Defaults &defaults, QRandomGenerator &random,
               const QList<IntruPair> &list = pairs());

} // namespace IntruWords

} // namespace velmorra
