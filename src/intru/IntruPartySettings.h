#pragma once

#include <QMetaType>
#include <QStringList>

#include <optional>

namespace velmorra {

class Defaults;

// What a party is played with, chosen on the party setup and remembered for
// the next party.
struct IntruPartySettings {
    Q_GADGET
    Q_PROPERTY(QString mode MEMBER mode)
    Q_PROPERTY(QString theme MEMBER theme)
    Q_PROPERTY(QStringList rules MEMBER rules)
    Q_PROPERTY(int rounds MEMBER rounds)
    Q_PROPERTY(int debate MEMBER debate)
public:
    QString mode = QStringLiteral("classic");
    QString theme = QStringLiteral("all");
    QStringList rules;
    int rounds = 3;
    int debate = 60; // seconds; 0 or less: a debate without a timer

    static constexpr int minRounds = 1;
    static constexpr int maxRounds = 5;
    static constexpr int maxDebate = 120;

    inline static const QString settingsKey = QStringLiteral("intrurush.party.settings");
    inline static const QString namesKey = QStringLiteral("intrurush.party.names");

    // Each saved entry on its own, its default when missing or mistyped, then
    // brought back into what the setup offers: a stored file may have been
    // edited or written by another version.
    static IntruPartySettings load(const Defaults &defaults);
    void save(Defaults &defaults) const;

    // The saved names, raw, when a non-empty list of strings is saved.
    static std::optional<QStringList> loadNames(const Defaults &defaults);
    static void saveNames(Defaults &defaults, const QStringList &names);

    friend bool operator==(const IntruPartySettings &, const IntruPartySettings &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::IntruPartySettings)
