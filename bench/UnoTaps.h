#pragma once

#include "uno/UnoGameModel.h"

// One tap of the local player at the card table, when it has one to make,
// as a person would: on to the next round, a colour after a wild, the card
// just drawn, else the first playable card, else a draw. Nothing at the
// match's end.
inline void tapLikeAPerson(velmorra::UnoGameModel &game)
{
    using velmorra::UnoEngine;
    auto &e = *game.engine();
    if (e.phase() == UnoEngine::roundOver) {
        e.continueAfterRound();
        return;
    }
    if (e.phase() == UnoEngine::choosingColor && e.isMyTurn()) {
        e.chooseColor(int(velmorra::UnoColor::jade));
        return;
    }
    if (!e.isMyTurn() || e.phase() != UnoEngine::playing || !game.throwId().isEmpty())
        return;
    if (e.drawnCard()) {
        game.playDrawn();
        return;
    }
    for (const auto &card : e.seats().first().hand) {
        if (e.canPlayNow(card)) {
            game.throwCard(card.id);
            return;
        }
    }
    e.drawForMe(false);
}
