/*
 * Checks the drawing rules as plain values, with no window: cover borders by size, the look of a
 * card, the colour wheel's stops, and the rows and actions of the home carousel. The first tests
 * are tables, where a _data function fills rows and the function of the same name runs once for
 * each. The carousel tests drive a PromoSlideModel and watch its signals, or apply actions to an
 * OfflineStore and read the navigation state back.
 */
#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "games/GamesStore.h"
#include "hub/CoverMetrics.h"
#include "hub/PromoSlideModel.h"
#include "net/Api.h"
#include "net/SessionToken.h"
#include "uno/UnoCardLook.h"
#include "uno/UnoCardsQml.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmorra;

namespace {

// Kinds other than number are passed value 0 here, and the wild kinds no colour. The id is the
// same for each card, which is fine because no look test compares ids.
UnoCard card(UnoFace::Kind kind, qint64 value, std::optional<UnoColor> color)
{
    return UnoCard{QStringLiteral("c"), UnoFace{kind, value}, color};
}

// Goes through data() and IdRole as a view does, so it checks what the delegates would receive and
// in which order.
QStringList rowIds(const PromoSlideModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(model.data(model.index(row), PromoSlideModel::IdRole).toString());
    return out;
}

// A games store that never reaches a server: the carousel's actions only
// change its navigation state.
struct OfflineStore {
    // Members are built in this order and the later ones take the earlier ones: the token needs
    // secure, the api needs defaults, and the store needs all but secure directly.
    Defaults defaults;
    MemorySecureStore secure;
    SessionToken token{secure};
    TestClock clock;
    Api api{defaults};
    GamesStore store{api, token, defaults, clock};
};

} // namespace

// Test data columns are stored by metatype, so the optional card needs one before addColumn and
// QFETCH can carry it.
Q_DECLARE_METATYPE(std::optional<velmorra::UnoCard>)

// The drawing rules of the cards, the covers and the carousel's cards.
class TestArt : public QObject {
    Q_OBJECT
private slots:
    void coverMetrics_data()
    {
        QTest::addColumn<qreal>("size");
        QTest::addColumn<qreal>("tileBorder");
        QTest::addColumn<qreal>("shadowOpacity");
        QTest::addColumn<bool>("details");
        QTest::addColumn<qreal>("masksBorder");
        QTest::addColumn<qreal>("answerBorder");
        // The tile border is 0.014 of the size but at least 0.8, and the answer border 0.01 of the
        // size but at least 0.6. At 40 these give 0.56 and 0.4, so both floors apply.
        QTest::newRow("40: every border at its floor") << 40.0 << 0.8 << 0.2 << false << 0.8 << 0.6;
        QTest::newRow("55: no details yet") << 55.0 << 0.8 << 0.2 << false << 0.8 << 0.6;
        // 55 and 56 sit on either side of the step where details appear. The tile border is still
        // at its floor here, since 0.014 * 56 = 0.784.
        QTest::newRow("56: details appear") << 56.0 << 0.8 << 0.2 << true << 0.8 << 0.6;
        QTest::newRow("60: still the light shadow") << 60.0 << 0.84 << 0.2 << true << 0.8 << 0.6;
        // The shadow jumps from 0.2 to 0.35 just above 60, while the borders grow smoothly: 0.014
        // * 61 = 0.854 and 0.01 * 61 = 0.61.
        QTest::newRow("61: darker shadow") << 61.0 << 0.854 << 0.35 << true << 0.8 << 0.61;
        QTest::newRow("90") << 90.0 << 1.26 << 0.35 << true << 0.8 << 0.9;
        QTest::newRow("100: masks border above its floor") << 100.0 << 1.4 << 0.35 << true << 0.84 << 1.0;
    }
    void coverMetrics()
    {
        QFETCH(qreal, size);
        const auto m = CoverMetrics::of(size);
        QTEST(m.tileBorder, "tileBorder");
        QTEST(m.shadowOpacity, "shadowOpacity");
        QTEST(m.showsDetails, "details");
        QTEST(m.masksBorder, "masksBorder");
        QTEST(m.answerBorder, "answerBorder");
    }

    void cardLook_data()
    {
        QTest::addColumn<std::optional<UnoCard>>("card");
        QTest::addColumn<bool>("faceUp");
        QTest::addColumn<bool>("showsFace");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("underlined");
        QTest::addColumn<bool>("glow");
        QTest::addColumn<qreal>("frameOpacity");
        QTest::addColumn<QColor>("top");

        const std::optional<UnoCard> none;
        // Being face up is not enough to show a face: without a card showsFace stays false, the
        // name is the bare "Carte" and the top colour is an invalid QColor.
        QTest::newRow("face up without a card") << none << true << false << "Carte" << "" << false << false << 0.0
                                                << QColor();
        // The spoken name must not give away a hidden card, so neither its number nor its colour
        // appears in any column.
        QTest::newRow("face down hides the card")
            << std::optional(card(UnoFace::number, 6, UnoColor::coral)) << false << false << "Carte retournée" << ""
            << false << false << 0.0 << QColor();
        // A 6 and a 9 look alike upside down, so both carry an underline; the 7 below shows that
        // other digits do not.
        QTest::newRow("coral 6 is underlined") << std::optional(card(UnoFace::number, 6, UnoColor::coral)) << true
                                               << true << "6 Corail" << "6" << true << false << 0.32
                                               << QColor(0xFF, 0x7A, 0x59);
        QTest::newRow("gold 9 is underlined") << std::optional(card(UnoFace::number, 9, UnoColor::gold)) << true
                                              << true << "9 Or" << "9" << true << false << 0.32
                                              << QColor(0xE8, 0xB5, 0x4F);
        QTest::newRow("jade 7 is not") << std::optional(card(UnoFace::number, 7, UnoColor::jade)) << true << true
                                       << "7 Jade" << "7" << false << false << 0.32 << QColor(0x3F, 0xC4, 0xA6);
        QTest::newRow("coral +2: no glow, full frame")
            << std::optional(card(UnoFace::drawTwo, 0, UnoColor::coral)) << true << true << "+2 Corail" << "+2"
            << false << false << 0.32 << QColor(0xFF, 0x7A, 0x59);
        // A card drawn with a symbol has empty text, yet its accessible name still says what it
        // is.
        QTest::newRow("violet skip has no text") << std::optional(card(UnoFace::skip, 0, UnoColor::violet)) << true
                                                 << true << "Passe Violet" << "" << false << false << 0.32
                                                 << QColor(0x8F, 0x7C, 0xFF);
        // A card without a colour takes the dark top, glows, and has its frame at 0.16, half the
        // 0.32 of the coloured cards.
        QTest::newRow("wild: dark, glowing, faint frame") << std::optional(card(UnoFace::wild, 0, std::nullopt))
                                                          << true << true << "Joker" << "" << false << true << 0.16
                                                          << QColor(0x26, 0x2C, 0x2A);
        QTest::newRow("+4: dark, glowing, faint frame")
            << std::optional(card(UnoFace::wildDrawFour, 0, std::nullopt)) << true << true << "Joker +4" << "+4"
            << false << true << 0.16 << QColor(0x26, 0x2C, 0x2A);
    }
    void cardLook()
    {
        QFETCH(std::optional<UnoCard>, card);
        QFETCH(bool, faceUp);
        // One width serves for every row because no column holds a length; the lengths have their
        // own test below.
        const auto look = UnoCardLook::of(card, faceUp, 100);
        QTEST(look.showsFace, "showsFace");
        QTEST(look.accessibleName, "name");
        QTEST(look.text, "text");
        QTEST(look.underlined, "underlined");
        QTEST(look.glow, "glow");
        QTEST(look.innerFrameOpacity, "frameOpacity");
        QTEST(look.top, "top");
    }

    void cardLengthsKeepTheirFloors_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("hatchStep");
        QTest::addColumn<qreal>("innerFrame");
        QTest::addColumn<qreal>("backFrame");
        // Each length is a share of the width with a floor. At 100 the shares show: 7, 1.2 and 2.
        // At 20 they would be 1.4, 0.24 and 0.4, so the floors 4, 0.8 and 0.7 take over.
        QTest::newRow("20") << 20.0 << 4.0 << 0.8 << 0.7;
        QTest::newRow("40: hatching 4 apart, not 2.8") << 40.0 << 4.0 << 0.8 << 0.8;
        QTest::newRow("100: hatching 7 apart") << 100.0 << 7.0 << 1.2 << 2.0;
    }
    void cardLengthsKeepTheirFloors()
    {
        QFETCH(qreal, width);
        const auto look = UnoCardLook::of(card(UnoFace::number, 1, UnoColor::jade), true, width);
        QTEST(look.hatchStep, "hatchStep");
        QTEST(look.innerFrameWidth, "innerFrame");
        QTEST(look.backFrameWidth, "backFrame");
    }

    void wheelRunsJadeVioletCoralGoldThroughTheSeam()
    {
        const auto stops = UnoCardsQml::wheelStops();
        // Ten stops are two for each of the four colours, plus one at each end for the seam.
        QCOMPARE(stops.size(), 10);
        const auto at = [&](int i) { return stops.at(i).toMap(); };
        const QColor seam = at(0).value(QStringLiteral("color")).value<QColor>();
        // Jade #3FC4A6 and gold #E8B54F, component by component.
        // QColor keeps 16 bits a component.
        const auto near = [](qreal a, qreal b) { return qAbs(a - b) < 1e-4; };
        // The seam is the mean of its two neighbours: red (63 + 232) / 2 = 147.5, green (196 +
        // 181) / 2 = 188.5, blue (166 + 79) / 2 = 122.5. The halves do not fit in 8 bits, so the
        // components are compared as fractions with a small tolerance.
        QVERIFY(near(seam.redF(), 147.5 / 255));
        QVERIFY(near(seam.greenF(), 188.5 / 255));
        QVERIFY(near(seam.blueF(), 122.5 / 255));
        // Positions 0 and 1 are the same angle on a wheel, so unequal colours there would show as
        // a hard line.
        QCOMPARE(at(9).value(QStringLiteral("color")), at(0).value(QStringLiteral("color")));
        QCOMPARE(at(0).value(QStringLiteral("position")).toReal(), 0.0);
        QCOMPARE(at(9).value(QStringLiteral("position")).toReal(), 1.0);
        const QList<QColor> order{QColor(0x3F, 0xC4, 0xA6), QColor(0x8F, 0x7C, 0xFF), QColor(0xFF, 0x7A, 0x59),
                                  QColor(0xE8, 0xB5, 0x4F)};
        for (int k = 0; k < 4; ++k) {
            // Both stops of a colour are equal, which gives a flat band with short blends between
            // bands. For k = 1, stops 3 and 4 are violet at 0.285 and 0.465, and the blend into
            // coral ends at 0.535.
            QCOMPARE(at(1 + 2 * k).value(QStringLiteral("color")).value<QColor>(), order[k]);
            QCOMPARE(at(2 + 2 * k).value(QStringLiteral("color")).value<QColor>(), order[k]);
            QVERIFY(qFuzzyCompare(at(1 + 2 * k).value(QStringLiteral("position")).toReal(), k * 0.25 + 0.035));
            QVERIFY(qFuzzyCompare(at(2 + 2 * k).value(QStringLiteral("position")).toReal(), (k + 1) * 0.25 - 0.035));
        }
    }

    void qmlCardsAreTheEnginesCards()
    {
        UnoCardsQml cards;
        // The value 5 is passed on purpose to a kind that has no number: the resulting card must
        // carry 0. The last argument picks the colour, 0 for coral here, and -1 below gives a card
        // without one.
        QCOMPARE(cards.card(QStringLiteral("art-2"), QStringLiteral("drawTwo"), 5, 0),
                 (UnoCard{QStringLiteral("art-2"), UnoFace{UnoFace::drawTwo, 0}, UnoColor::coral}));
        QCOMPARE(cards.card(QStringLiteral("art-w"), QStringLiteral("wild"), 0, -1),
                 (UnoCard{QStringLiteral("art-w"), UnoFace{UnoFace::wild, 0}, std::nullopt}));
        // An invalid QVariant, which is what QML hands over for an unset card, counts as no card.
        QCOMPARE(cards.look(QVariant(), true, 74).accessibleName, QStringLiteral("Carte"));
        const QVariant seven = QVariant::fromValue(cards.card(QStringLiteral("a"), QStringLiteral("number"), 7, 1));
        QCOMPARE(cards.look(seven, true, 74).accessibleName, QStringLiteral("7 Jade"));
        QVERIFY(cards.newId() != cards.newId());
    }

    void slideRowsKeepTheirIdentityWhenTheFeaturedGameChanges()
    {
        PromoSlideModel model;
        model.setFeatured(GameMode::named(QStringLiteral("mine")));
        model.setPlayers(4);
        QCOMPARE(rowIds(model), (QStringList{"quick", "unorush", "tremor", "friends"}));
        QCOMPARE(model.slides().first().subtitle, QStringLiteral("4 joueurs · 5 min"));

        // The spies start after the first setup, so they count only what the later setFeatured
        // calls do.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Another game that is not the card game: only the first card changes.
        model.setFeatured(GameMode::named(QStringLiteral("quizrush")));
        QCOMPARE(rowIds(model), (QStringList{"quick", "unorush", "tremor", "friends"}));
        QCOMPARE(removed.size() + inserted.size() + reset.size(), 0);
        QVERIFY(!changed.isEmpty());
        // Argument 0 of dataChanged is the first changed row. Rows 1 and 2, the card game and
        // tremor, must not start a change; rows 0 and 3 may.
        for (const auto &signal : changed)
            QVERIFY(signal.at(0).toModelIndex().row() != 1 && signal.at(0).toModelIndex().row() != 2);

        // The card game: its quick card goes, the others stay.
        changed.clear();
        model.setFeatured(GameMode::named(QStringLiteral("unorush")));
        QCOMPARE(rowIds(model), (QStringList{"unorush", "tremor", "friends"}));
        QCOMPARE(removed.size(), 1);
        // Argument 1 of rowsRemoved is the first removed row. Row 0 goes and unorush moves up into
        // its place without being inserted again, so a view can keep its delegate.
        QCOMPARE(removed.first().at(1).toInt(), 0);
        QCOMPARE(inserted.size() + reset.size(), 0);
        // With its quick card gone, the card game's own slide takes over the quick match heading.
        QCOMPARE(model.slides().first().kicker, QStringLiteral("PARTIE RAPIDE"));
    }

    void cardButtonsChangeTheStore()
    {
        OfflineStore s;
        const GameMode tremor = GameMode::named(QStringLiteral("tremor"));
        const GameMode uno = GameMode::named(QStringLiteral("unorush"));

        PromoSlideModel::perform(s.store, {PromoAction::Kind::quickMatch, uno});
        QCOMPARE(s.store.sheet()->kind, GamesSheet::Kind::matchmaking);
        QCOMPARE(s.store.sheet()->game->id, uno.id);

        // The matchmaking sheet is still open here, so this also shows that a new sheet replaces
        // the old one.
        PromoSlideModel::perform(s.store, {PromoAction::Kind::createRoom, tremor});
        QCOMPARE(s.store.sheet()->kind, GamesSheet::Kind::createRoom);
        QCOMPARE(s.store.sheet()->game->id, tremor.id);

        // Cleared first, so that the check for no sheet below says something about openGame. The
        // path starts with a search page to show that the game is pushed on top of it and does not
        // replace it.
        s.store.setSheet(std::nullopt);
        s.store.setPlayPath({PlayRoute::search()});
        PromoSlideModel::perform(s.store, {PromoAction::Kind::openGame, tremor});
        QCOMPARE(s.store.playPath(), (QList{PlayRoute::search(), PlayRoute::game(QStringLiteral("tremor"))}));
        QVERIFY(!s.store.sheet());

        PromoSlideModel model;
        model.openFriends(&s.store);
        QCOMPARE(s.store.tab(), GamesTab::friends);
        // A null store has nothing to change, and no check follows: the test asks only that the
        // call returns.
        model.act(nullptr, {PromoAction::Kind::friends, {}});
    }
};

// Runs on QCoreApplication, which is enough because colours, looks and models are used as values
// and no item is created.
QTEST_GUILESS_MAIN(TestArt)

#include "tst_art.moc"
