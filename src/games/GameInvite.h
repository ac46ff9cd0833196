/*
 * Carries one room invitation as a plain value, compared field by field, whose properties QML can
 * read once it is wrapped in a QVariant.
 */
#pragma once

#include "games/GameMode.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace velmorra {

// A room invitation offered on the home screen.
struct GameInvite {
    Q_GADGET
    Q_PROPERTY(QString fromID MEMBER fromID CONSTANT)
    Q_PROPERTY(QString from MEMBER from CONSTANT)
    Q_PROPERTY(velmorra::GameMode game MEMBER game CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString messageID MEMBER messageID CONSTANT)
    Q_PROPERTY(QString code READ codeText CONSTANT)
public:
    QString fromID;
    QString from;
    GameMode game;
    QString detail; // the label the chat message carried
    QString messageID;
    // QML reads this through codeText(), where a missing code and an empty one look alike; C++
    // callers can tell them apart here.
    std::optional<QString> code;

    QString codeText() const { return code.value_or(QString()); }

    friend bool operator==(const GameInvite &, const GameInvite &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::GameInvite)
