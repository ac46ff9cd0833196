#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>

namespace velmorra {

// A variant rule of the card game. A rules list holds bare ids (the rule is
// on) and per-player limits written "id#n" (0 = unlimited).
struct UnoRule {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString tagline MEMBER tagline)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString symbol MEMBER symbol)
public:
    QString id;
    QString title;
    QString tagline;
    QString detail;
    QString symbol;

    // The three special moves, in catalogue order.
    static const QList<UnoRule> &all();
    // The classic stacking variant, offered apart.
    static const UnoRule &stack();

    // The first "id#n" entry that reads as an integer; else 1 for "heist",
    // 0 for every other rule. A negative limit reads as 0 (none).
    static qint64 limit(const QString &id, const QStringList &rules);
    static void setLimit(qint64 limit, const QString &id, QStringList &rules);
    static bool isOn(const QString &id, const QStringList &rules) { return rules.contains(id); }
    // Turns a rule off (with its limit) or on (bare id appended).
    static void toggle(const QString &id, QStringList &rules);
    // Special moves switched on; limits and "stack" do not count.
    static int activeCount(const QStringList &rules);
    // "Règles classiques", "1 active", "2 actives"…
    static QString headerText(const QStringList &rules);
    // "1 fois", "Illimité", "3 fois".
    static QString limitText(qint64 limit);
    // The summary's note for a rule that is on.
    static QString summaryNote(const QString &id, const QStringList &rules);

    friend bool operator==(const UnoRule &, const UnoRule &) = default;
};

// The rules editing of the room screens, for QML: every call takes the list
// and returns the new one, so a view binds the list it owns.
class UnoRules : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList catalogue READ catalogue CONSTANT)
    Q_PROPERTY(QVariant stackRule READ stackRule CONSTANT)
public:
    using QObject::QObject;

    QVariantList catalogue() const;
    QVariant stackRule() const;
    Q_INVOKABLE bool isOn(const QString &id, const QStringList &rules) const { return UnoRule::isOn(id, rules); }
    Q_INVOKABLE int limit(const QString &id, const QStringList &rules) const { return int(UnoRule::limit(id, rules)); }
    Q_INVOKABLE QStringList toggled(const QString &id, QStringList rules) const;
    Q_INVOKABLE QStringList withLimit(int limit, const QString &id, QStringList rules) const;
    Q_INVOKABLE int activeCount(const QStringList &rules) const { return UnoRule::activeCount(rules); }
    Q_INVOKABLE QString headerText(const QStringList &rules) const { return UnoRule::headerText(rules); }
    Q_INVOKABLE QString limitText(int limit) const { return UnoRule::limitText(limit); }
    Q_INVOKABLE QString summaryNote(const QString &id, const QStringList &rules) const
    {
        return UnoRule::summaryNote(id, rules);
    }
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::UnoRule)
