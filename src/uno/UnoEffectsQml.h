#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace velmorra {

class UnoEngine;

// The table effects' texts, catalogue and geometry for QML, as the singleton
// UnoEffects. Records come as the engine publishes them (verdict, duel, heist
// offer); names are read from the engine's seats by index.
class UnoEffectsQml : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList emojis READ emojis CONSTANT)
    Q_PROPERTY(QVariantList phrases READ phrases CONSTANT)
    Q_PROPERTY(double accuseSpan READ accuseSpan CONSTANT)
    Q_PROPERTY(double heistSpan READ heistSpan CONSTANT)
    Q_PROPERTY(double heistDangerBelow READ heistDangerBelow CONSTANT)
    Q_PROPERTY(int sparkCount READ sparkCount CONSTANT)
public:
    using QObject::QObject;

    QVariantList emojis() const;
    QVariantList phrases() const;
    double accuseSpan() const;
    double heistSpan() const;
    double heistDangerBelow() const;
    int sparkCount() const;

    // A catalogue item, or undefined.
    Q_INVOKABLE QVariant reactionItem(const QString &id) const;
    // Catalogue entries of the rule ids, in their order.
    Q_INVOKABLE QVariantList rulesOf(const QStringList &rules) const;

    Q_INVOKABLE QPointF slapPoint(QPointF from, QPointF to, double p) const;
    Q_INVOKABLE double slapAngle(double p) const;
    // {dx, dy, length, rotation, white}
    Q_INVOKABLE QVariantMap spark(int i, bool released) const;
    Q_INVOKABLE double flipFaceOpacity(double angle) const;
    Q_INVOKABLE double flipBackOpacity(double angle) const;

    Q_INVOKABLE QString seatName(velmorra::UnoEngine *engine, int seat) const;
    Q_INVOKABLE QString verdictSentence(velmorra::UnoEngine *engine, const QVariant &verdict) const;
    Q_INVOKABLE QString revealCaption(velmorra::UnoEngine *engine, const QVariant &verdict, bool turned) const;
    Q_INVOKABLE QString penaltyLine(velmorra::UnoEngine *engine, const QVariant &verdict) const;
    Q_INVOKABLE QString stampText(const QVariant &verdict) const;
    Q_INVOKABLE QString stampTint(const QVariant &verdict) const;
    // The notification at the stamp: "error" when the local player draws.
    Q_INVOKABLE QString verdictOutcome(const QVariant &verdict) const;
    Q_INVOKABLE QString duelLine(velmorra::UnoEngine *engine, const QVariant &duel) const;
    Q_INVOKABLE QString duelTint(const QVariant &duel) const;
    // The notification at the duel's outcome: "warning" when the defender wins.
    Q_INVOKABLE QString duelOutcome(const QVariant &duel) const;
    // {text, dimmed}
    Q_INVOKABLE QVariantMap heistMessage(velmorra::UnoEngine *engine, const QVariant &offer) const;

    Q_INVOKABLE QString cardCount(int count) const;
    Q_INVOKABLE double remainingFraction(double secondsLeft, double total) const;
    Q_INVOKABLE QString colorName(int colorIndex) const;
    // A card colour's tint; the accent for none.
    Q_INVOKABLE QColor colorTint(int colorIndex) const;
    Q_INVOKABLE QString oneCaption(const QString &name, bool isMe) const;
    Q_INVOKABLE QString penaltyHeadline(const QString &reason) const;
    Q_INVOKABLE QString penaltyCount(int count) const;
};

} // namespace velmorra
