#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>

namespace velmorra {

// The messages screens' singleton `Messages`: fixed lists and the small
// derived texts the views show.
class MessagesFacts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList quickReplies READ quickReplies CONSTANT)
    Q_PROPERTY(QStringList quickReactions READ quickReactions CONSTANT)
    Q_PROPERTY(QStringList moreReactions READ moreReactions CONSTANT)
public:
    using QObject::QObject;

    QStringList quickReplies() const;
    QStringList quickReactions() const;
    QStringList moreReactions() const;

    Q_INVOKABLE double gifBubbleHeight(double width, double height) const;
    Q_INVOKABLE QString gifLabel(const QString &title) const;
    // A conversation's last-message time as of `now` (QML passes `Minute.now`).
    Q_INVOKABLE QString timeLabel(const QDateTime &date, const QDateTime &now) const;
    // The user's own emoji among `reactions`, empty when none.
    Q_INVOKABLE QString mine(const QVariantList &reactions) const;
    // Whether a picker's emoji is the reaction the server keeps for it.
    Q_INVOKABLE bool sameEmoji(const QString &a, const QString &b) const;
};

} // namespace velmorra
