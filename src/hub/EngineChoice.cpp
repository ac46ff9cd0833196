/*
 * Maps a game and its mode to a screen by searching a small table in order.
 */
#include "hub/EngineChoice.h"

namespace velmorra {

const EngineTable &engineTable()
{
    static const EngineTable table{
        {QStringLiteral("quizrush"), false, {EngineScreen::quiz, false}},
        {QStringLiteral("unorush"), false, {EngineScreen::cardTable, true}},
        {QStringLiteral("intrurush"), true, {EngineScreen::impostor, false}},
    };
    return table;
}

EngineChoice engineFor(const QString &gameId, bool isOnline, const EngineTable &table)
{
    for (const auto &line : table) {
        if (line.gameId == gameId && (isOnline || !line.onlineOnly))
            return line.choice;
    }
    // An offline "intrurush" match skips its online-only line and ends here, with the placeholder
    // and no turn to landscape.
    return {};
}

QString engineScreenName(EngineScreen screen)
{
    switch (screen) {
    case EngineScreen::quiz:
        return QStringLiteral("quiz");
    case EngineScreen::cardTable:
        return QStringLiteral("cardTable");
    case EngineScreen::impostor:
        return QStringLiteral("impostor");
    case EngineScreen::placeholder:
        // With no default label, compilers can warn when a new enumerator lacks a case.
        break;
    }
    return QStringLiteral("placeholder");
}

} // namespace velmorra
