#pragma once

#include "games/GamesStore.h"

#include <QObject>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <QVariant>

namespace velmorra {


// The friends screens' singleton `Friends`: the user's own handle and the
// invitation text (read from the signed-in pseudo each time), and sharing it.
class FriendsFacts : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE QString handle() const;
    Q_INVOKABLE QString shareText() const;
    // Hands the invitation text to the share service; what it says about it
    // shows as a toast of `store`.
    Q_INVOKABLE void share(velmorra::GamesStore *store) const;

    // The place-bound texts of the rows and cards (FriendTexts). Times are
    // told as of `now`: QML passes `Minute.now`, so they follow the clock.
    Q_INVOKABLE QString statusText(const QVariant &status, const QDateTime &now) const;
    // "playing", "online" or "offline": the colour family of the line.
    Q_INVOKABLE QString statusTone(const QVariant &status) const;
    Q_INVOKABLE QString mutualFriends(int mutual) const;
    Q_INVOKABLE QString inCommon(int mutual) const;
    // The feed sentence as two runs, the name in bold: both escaped, so a
    // pseudo's "_" or a text's "<" shows as typed.
    Q_INVOKABLE QString feedSentence(const QString &name, const QString &text) const;
    // The same on lines `width` wide in `font`, the name in its bold. A
    // pseudo is one word, whether it is the sentence's subject or the object
    // in its text: a word wider than a line ends with an ellipsis rather than
    // breaking in its middle.
    Q_INVOKABLE QString feedSentence(const QString &name, const QString &text, const QFont &font, qreal width) const;
    // How long ago `date` was, seen from `now`.
    Q_INVOKABLE QString ago(const QDateTime &date, const QDateTime &now) const;
};

} // namespace velmorra
