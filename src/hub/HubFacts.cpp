/*
 * Gives QML one object for the hub's derived values and navigation. The const getters forward to
 * plain C++ helpers and pack their structs into variant maps or lists. The navigation calls keep
 * no state here: they build a route, sheet or session and write it into the store passed in, and
 * do nothing when that store is null.
 */
#include "hub/HubFacts.h"

#include "games/GameSession.h"
#include "games/Navigation.h"
#include "wire/VariantLists.h"
#include "hub/Badges.h"
#include "hub/EdgeSwipe.h"
#include "hub/GamePage.h"
#include "hub/GameSearch.h"
#include "hub/HomePage.h"
#include "hub/HubContext.h"
#include "hub/RoomLine.h"

#include <QMetaEnum>

namespace velmorra {

// The context is picked up once, here, so one made current later is not seen by this object. Its
// change signal is relayed so that QML bindings on reduceMotion update.
HubFacts::HubFacts(QObject *parent) : QObject(parent), m_context(HubContext::current())
{
    if (m_context)
        connect(m_context, &HubContext::reduceMotionChanged, this, &HubFacts::reduceMotionChanged);
}

bool HubFacts::reduceMotion() const
{
    return m_context && m_context->reduceMotion();
}

// The velmorra:: qualifier is needed: the member hides the free function of the same name, and an
// unqualified call would recurse.
QString HubFacts::bellBadge(int unread) const { return velmorra::bellBadge(unread); }
QString HubFacts::tabBadge(int count) const { return velmorra::tabBadge(count); }

bool HubFacts::edgeSwipeLeaves(qreal startX, qreal dx, qreal dy) const
{
    // Only the horizontal start is known here, so the start point's y is fixed at 0.
    return velmorra::edgeSwipeLeaves(QPointF(startX, 0), QPointF(dx, dy));
}

QString HubFacts::settingsLine(const GameRoom &room) const { return roomSettingsLine(room); }
bool HubFacts::isFull(const GameRoom &room) const { return roomIsFull(room); }

QVariantMap HubFacts::seatGauge(int filled, int total) const
{
    const SeatGauge g = SeatGauge::of(filled, total);
    return {{QStringLiteral("segments"), g.segments()},
            {QStringLiteral("lit"), g.lit()},
            {QStringLiteral("segmentWidth"), g.segmentWidth()},
            {QStringLiteral("countText"), g.countText()},
            {QStringLiteral("accessibleText"), g.accessibleText()}};
}

QVariantMap HubFacts::search(const QString &query) const
{
    const GameSearch s(query);
    // Indexed by the numeric value of GameSearch::Block, so the names must stay in the enum's
    // declaration order: categories 0, noResult 1, results 2.
    static const QStringList blocks{QStringLiteral("categories"), QStringLiteral("noResult"),
                                    QStringLiteral("results")};
    return {{QStringLiteral("block"), blocks.at(int(s.block()))},
            {QStringLiteral("results"), toVariantList(s.results())},
            {QStringLiteral("noResultText"), s.noResultText()}};
}

bool HubFacts::showsEngineNote(const QString &gameId) const { return GamePage::showsEngineNote(gameId); }
bool HubFacts::showsParty(const QString &gameId) const { return GamePage::showsParty(gameId); }

QVariantMap HubFacts::stats(const PlayerProgress &progress, const QString &gameId) const
{
    const auto s = GamePage::stats(progress, gameId);
    return {{QStringLiteral("played"), s.played}, {QStringLiteral("wins"), s.wins}, {QStringLiteral("best"), s.best}};
}

QVariant HubFacts::dailyCard(bool done) const { return QVariant::fromValue(DailyCard::of(done)); }
bool HubFacts::showsRecentShelf(int recentCount) const { return HomePage::showsRecentShelf(recentCount); }
QVariantList HubFacts::familyShelves() const { return toVariantList(HomePage::familyShelves()); }
QString HubFacts::exploreLine() const { return HomePage::exploreLine(); }

namespace {

void push(GamesStore *store, const PlayRoute &route)
{
    // The path is read, extended and set as a whole, so the store sees one change per push.
    if (store)
        store->setPlayPath(store->playPath() + QList<PlayRoute>{route});
}

} // namespace

void HubFacts::pushGame(GamesStore *store, const QString &gameId) const { push(store, PlayRoute::game(gameId)); }

void HubFacts::pushFamily(GamesStore *store, const QString &family) const
{
    // A string that names no family yields no value, and the path stays as it is.
    if (const auto f = gameFamilyFromValue(family))
        push(store, PlayRoute::familyPage(*f));
}

void HubFacts::pushSearch(GamesStore *store) const { push(store, PlayRoute::search()); }

void HubFacts::popTo(GamesStore *store, int depth) const
{
    // With three routes, depth 1 keeps the first and depth 0 empties the path. Depth 3 or more, or
    // a negative depth, changes nothing, which also keeps first() within its range.
    if (store && depth >= 0 && depth < store->playPath().size())
        store->setPlayPath(store->playPath().first(depth));
}

void HubFacts::openSheet(GamesStore *store, const QString &kind, const QVariant &game) const
{
    bool ok = false;
    // keyToValue clears ok for an unknown name, so k may only be used after the check below.
    const auto k = GamesSheet::Kind(QMetaEnum::fromType<GamesSheet::Kind>().keyToValue(kind.toLatin1(), &ok));
    if (!store || !ok)
        return;
    GamesSheet sheet = GamesSheet::of(k);
    // The game is optional: when the variant holds nothing convertible to a GameMode, the sheet
    // keeps what GamesSheet::of(k) gave it.
    if (game.canConvert<GameMode>())
        sheet.game = game.value<GameMode>();
    store->setSheet(sheet);
}

void HubFacts::closeSheet(GamesStore *store) const
{
    if (store)
        store->setSheet(std::nullopt);
}

void HubFacts::startParty(GamesStore *store) const
{
    if (store)
        store->setSession(GameSession::party());
}

void HubFacts::endSession(GamesStore *store) const
{
    if (store)
        store->setSession(std::nullopt);
}

} // namespace velmorra
