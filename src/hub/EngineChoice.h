#pragma once

#include <QList>
#include <QString>

namespace velmorra {

// The screen a launched match hands over to. A game whose screen is not
// built yet ends on the placeholder that says its engine is coming.
enum class EngineScreen { placeholder, quiz, cardTable, impostor };

struct EngineChoice {
    EngineScreen screen = EngineScreen::placeholder;
    // The card table plays in landscape: the launch turns the window first.
    bool turnsToLandscape = false;

    friend bool operator==(const EngineChoice &, const EngineChoice &) = default;
};

// One line per game with an engine; `onlineOnly` lines give the placeholder
// to an offline match.
struct EngineLine {
    QString gameId;
    bool onlineOnly = false;
    EngineChoice choice;
};

using EngineTable = QList<EngineLine>;

// The app's table.
const EngineTable &engineTable();
// The first line of `table` for that game (and mode), else the placeholder.
EngineChoice engineFor(const QString &gameId, bool isOnline, const EngineTable &table = engineTable());
// "placeholder", "quiz", "cardTable" or "impostor", as QML picks the screen.
QString engineScreenName(EngineScreen screen);

} // namespace velmorra
