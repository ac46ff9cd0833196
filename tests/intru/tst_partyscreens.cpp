/*
 * Plays the one-phone party through its QML view and checks what the screens show. Taps on a step
 * go through press(), which finds a button by step key and object name, while game() reaches the
 * IntruPartyGame behind the view so that checks can follow the random deal. Timed steps wait on
 * the shared TestClock and are moved with advance(); slides, fades and popups run in real time and
 * are awaited with QTRY checks. initTestCase() must publish the shell and party contexts before a
 * view is loaded, and a test must set `screen` before it calls a helper.
 */
#include "PartyFixture.h"
#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"
#include "auth/Me.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "games/GamesStore.h"
#include "intru/IntruPartyContext.h"
#include "intru/IntruPartyGame.h"
#include "intru/IntruQml.h"
#include "net/Api.h"
#include "net/SessionToken.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

using namespace velmorra;
using Kind = IntruPartyStep::Kind;

namespace {

// Collects texts depth first, a parent before its children, and leaves out a whole branch whose
// top is hidden or fully transparent. A child item does not report its parent's opacity, so
// stopping at the transparent parent is what keeps its children's texts out.
QStringList textsUnder(QQuickItem *item)
{
    QStringList texts;
    if (item && item->isVisible() && item->opacity() > 0) {
        const auto text = item->property("text");
        if (text.isValid() && (item->inherits("QQuickText") || item->inherits("QQuickTextInput")))
            texts.append(text.toString());
        for (auto *child : item->childItems())
            texts += textsUnder(child);
    }
    return texts;
}

// Depth-first search below `from`, which is not itself matched. A null `from` gives null, so a
// step that never came can be passed straight in.
QQuickItem *under(QQuickItem *from, const QString &name)
{
    if (!from)
        return nullptr;
    for (auto *child : from->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto *found = under(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// A whole party played by taps on one phone, from the setup to the final
// standings and back, on the virtual clock and a seeded deal.
class TestPartyScreens : public QObject {
    Q_OBJECT

    Defaults defaults;
    // One clock serves the store, the shell, the party and the QML types, so a single advance()
    // moves them together.
    TestClock clock;
    RecordingHapticsDriver driver;
    Haptics haptics{defaults, driver};
    // A fixed seed makes the deals repeat from run to run; both tests draw from the same sequence.
    QRandomGenerator random{11};
    ShellContext shell;
    IntruPartyContext party{&defaults, &haptics, &clock, &random};
    MemorySecureStore secure;
    SessionToken token{secure};
    Api api{defaults};
    GamesStore store{api, token, defaults, clock};

    ScreenTest *screen = nullptr;

    // Read afresh from the view at each call; null while the setup screen is up, as no party has
    // been dealt.
    IntruPartyGame *game() const
    {
        auto *root = screen->find<QObject>(QStringLiteral("partyRoot"));
        return root ? root->property("game").value<IntruPartyGame *>() : nullptr;
    }

    // The step screen of `key` once it has slid into place.
    QQuickItem *step(const QString &key)
    {
        QQuickItem *item = nullptr;
        // The item is looked up again at each poll because the step may not exist yet. If the time
        // runs out, the last item found, or null, is still returned.
        QTest::qWaitFor([&] {
            item = screen->find(QStringLiteral("step_") + key);
            return item && item->x() == 0 && item->opacity() == 1;
        });
        return item;
    }

    // Taps the button `name` of the step screen `key`.
    bool press(const QString &key, const QString &name)
    {
        // False means that no tap was sent, which lets a test also assert that a button is not
        // ready yet. The answer is returned, not verified here, because QVERIFY needs a void
        // function.
        auto *button = under(step(key), name);
        if (!button || !button->isEnabled())
            return false;
        screen->tap(button);
        return true;
    }

    QStringList shown(const QString &key) { return textsUnder(step(key)); }

    // The confetti over the step screen `key`; null while it shows none.
    QQuickItem *confetti(const QString &key)
    {
        // The loader may be there without an item, so it is the item that tells whether confetti
        // is shown.
        auto *loader = under(step(key), QStringLiteral("confetti"));
        return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
    }

    // Lets the confetti fall `ms` on the virtual clock and draws a frame of it.
    void fall(int ms)
    {
        clock.advance(ms);
        // The clock alone draws nothing: the event loop has to run in real time for a frame to be
        // rendered.
        QTest::qWait(100);
    }

    // Takes the phone round the table: for each player the pass screen, the card turned up, the
    // word read, the card hidden. Whether a word or "AUCUN MOT" is expected comes from the dealt
    // player, not from the seed.
    void lookAll()
    {
        auto *g = game();
        for (int i = 0; i < g->players().size(); ++i) {
            const QString n = QString::number(i);
            QVERIFY(shown("pass-" + n).contains(QStringLiteral("Carte %1 sur 3").arg(i + 1)));
            QVERIFY(press("pass-" + n, QStringLiteral("passButton")));
            QVERIFY(shown("look-" + n).contains(QStringLiteral("Touche la carte pour la retourner.")));
            if (i == 0)
                screen->savePng(QStringLiteral("party-look-down"));
            QVERIFY(press("look-" + n, QStringLiteral("lookButtonButton")));
            QTRY_VERIFY(shown("look-" + n).contains(QStringLiteral("Retiens-le, puis cache l'écran.")));
            const auto &player = g->players().at(i);
            QTRY_VERIFY(shown("look-" + n).contains(player.word ? *player.word : QStringLiteral("AUCUN MOT")));
            if (player.role == IntruRole::fantome)
                screen->savePng(QStringLiteral("party-look-ghost"));
            // The same button turns the card up and hides it; this second press starts the 550 ms
            // wait before the phone is handed on.
            QVERIFY(press("look-" + n, QStringLiteral("lookButtonButton")));
            if (i == 0) {
                // While the card is being hidden the button turns it up again,
                // and the phone is still handed on when the wait ends.
                clock.advance(300);
                QVERIFY(press("look-0", QStringLiteral("lookButtonButton")));
                QTRY_VERIFY(shown("look-0").contains(QStringLiteral("Retiens-le, puis cache l'écran.")));
                QVERIFY(press("look-0", QStringLiteral("lookButtonButton")));
                // 300 + 249 puts the clock at 549 ms after the first hiding: the wait runs on from
                // there and is not restarted by turning the card up again.
                clock.advance(249);
            } else {
                clock.advance(549);
            }
            QCOMPARE(g->step().kind, Kind::look);
            clock.advance(1);
        }
    }

    // Runs one cycle from the first clue to the open vote. `cycle` is the suffix of the step keys,
    // as in clues-2, and restarts at 1 in a new round.
    void speakAndVote(const QString &cycle)
    {
        auto *g = game();
        const int speakers = int(g->order().size());
        for (int k = 0; k < speakers; ++k) {
            const auto name = g->players().at(g->speakerIndex()).name;
            QTRY_VERIFY(shown("clues-" + cycle).contains(QStringLiteral("À ") + name));
            if (k == 1)
                screen->savePng(QStringLiteral("party-clues"));
            QVERIFY(press("clues-" + cycle, QStringLiteral("clueGivenButton")));
            // The last clue opens the debate, so there is no next turn to wait for.
            if (k + 1 < speakers)
                QTRY_COMPARE(g->turn(), k + 1);
        }
        QVERIFY(shown("debate-" + cycle).contains(QStringLiteral("Qui ment ?")));
        screen->savePng(QStringLiteral("party-debate"));
        QVERIFY(under(step("debate-" + cycle), QStringLiteral("debateRing"))->isVisible());
        QVERIFY(press("debate-" + cycle, QStringLiteral("startVoteButton")));
        QVERIFY(shown("vote-" + cycle).contains(QStringLiteral("Qui part ?")));
    }

    // `i` is both the tile number and the index in players(). The tile opens a question; the vote
    // is settled by its confirm button.
    void eliminate(const QString &cycle, int i)
    {
        QVERIFY(press("vote-" + cycle, QStringLiteral("tile%1").arg(i)));
        auto *alert = screen->find<QObject>(QStringLiteral("eliminateAlert"));
        QTRY_VERIFY(alert->property("opened").toBool());
        screen->savePng(QStringLiteral("party-vote-alert"));
        QCOMPARE(alert->property("title").toString(),
                 QStringLiteral("Éliminer ") + game()->players().at(i).name + QStringLiteral(" ?"));
        // The alert is a popup, not an item of the step, so the search starts from its content
        // item.
        auto *button = under(alert->property("contentItem").value<QQuickItem *>(), QStringLiteral("confirmButton"));
        QVERIFY(button);
        screen->tap(button);
    }

private slots:
    void initTestCase()
    {
        defaults.setValue(QStringLiteral("settings.haptics"), true);
        clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 1), QTime(20, 0), Qt::UTC));
        shell.clock = &clock;
        shell.defaults = &defaults;
        shell.haptics = &haptics;
        registerShellQml();
        ShellContext::setCurrent(&shell);
        registerIntruQml(&clock, &haptics);
        IntruPartyContext::setCurrent(&party);
        Me::setPseudo(QStringLiteral("Toi"));
    }

    void aWholePartyByTaps()
    {
        // Stored before the view loads, since the setup screen fills its names and preview from
        // these values.
        defaults.setValue(QStringLiteral("intrurush.party.names"), QJsonArray{"Ana", "Bob", "Cy"});
        defaults.setValue(QStringLiteral("intrurush.party.settings"),
                          QJsonObject{{"mode", "fantome"}, {"theme", "all"}, {"rules", QJsonArray{}},
                                      {"rounds", 2}, {"debate", 60}});
        store.setSession(GameSession::party());
        ScreenTest view;
        screen = &view;
        QVERIFY(view.load(QStringLiteral("intru/party/IntruPartyView.qml"),
                          {{QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(&store))}}));
        QTRY_VERIFY(view.find(QStringLiteral("partySetup")));
        QCOMPARE(view.find(QStringLiteral("name0"))->property("text").toString(), QStringLiteral("Ana"));
        QCOMPARE(view.find(QStringLiteral("preview"))->property("text").toString(), QStringLiteral("1 fantôme parmi 3"));
        QVERIFY(!view.find(QStringLiteral("remove0"))->isVisible());
        QTRY_COMPARE(view.find(QStringLiteral("partySetup"))->opacity(), 1.0);
        view.savePng(QStringLiteral("party-setup"));

        driver.feedbacks.clear();
        QVERIFY(view.tap(QStringLiteral("deal")));
        QTRY_VERIFY(game());
        QCOMPARE(driver.feedbacks.first(), Feedback::notificationSuccess);
        // The same game object lasts through both rounds and the restart by "again"; it is not
        // used after the setup reopens.
        auto *g = game();
        QCOMPARE(view.find(QStringLiteral("roundLine"))->property("text").toString(),
                 QStringLiteral("Soirée · Manche 1/2"));
        QVERIFY(shown("pass-0").contains(QStringLiteral("Les autres, regardez ailleurs.")));
        QVERIFY(shown("pass-0").contains(QStringLiteral("Je suis Ana")));
        QTRY_COMPARE(view.find(QStringLiteral("partyPlay"))->opacity(), 1.0);
        view.savePng(QStringLiteral("party-pass"));

        // Round 1: a tie, then the Fantôme voted out misses the word.
        lookAll();
        speakAndVote("1");
        QVERIFY(press("vote-1", QStringLiteral("tie")));
        QVERIFY(shown("spared-1").contains(QStringLiteral("Les suspects sont sauvés… pour ce tour.")));
        view.savePng(QStringLiteral("party-spared"));
        QVERIFY(press("spared-1", QStringLiteral("nextTurnButton")));
        speakAndVote("2");
        // The seed decides who holds the role, so the player is looked up. The id serves below as
        // an index and in the step keys.
        const int ghost = [&] {
            for (const auto &p : g->players())
                if (p.role == IntruRole::fantome)
                    return p.id;
            return -1;
        }();
        const QString out = QStringLiteral("out-%1").arg(ghost);
        eliminate("2", ghost);
        QVERIFY(shown(out).contains(g->players().at(ghost).name + QStringLiteral(" est éliminé·e")));
        // The button stays disabled until the role is told, 1899 + 1 = 1900 ms after the vote.
        QVERIFY(!press(out, QStringLiteral("afterEliminationButton")));
        clock.advance(1899);
        QVERIFY(!confetti(out));
        clock.advance(1);
        QTRY_VERIFY(shown(out).contains(QStringLiteral("C'était le Fantôme !")));
        QVERIFY(shown(out).contains(QStringLiteral("Sa dernière chance")));
        QVERIFY(confetti(out));
        fall(1200);
        view.savePng(QStringLiteral("party-eliminated"));
        QVERIFY(press(out, QStringLiteral("afterEliminationButton")));
        const QString n = QString::number(ghost);
        QVERIFY(shown("guesspass-" + n).contains(QStringLiteral("Pour sa dernière chance. Personne ne regarde !")));
        QVERIFY(press("guesspass-" + n, QStringLiteral("passButton")));
        step("guess-" + n);
        QVERIFY(!under(step("guess-" + n), QStringLiteral("submitGuessButton"))->isEnabled());
        QVERIFY(view.typeInto(QStringLiteral("guessField"), QStringLiteral(" zzz ")));
        view.savePng(QStringLiteral("party-guess"));
        QVERIFY(press("guess-" + n, QStringLiteral("submitGuessButton")));
        // The typed spaces are kept: one space inside each guillemet plus the player's own gives
        // two.
        QVERIFY(shown("result-" + n).contains(QStringLiteral("«  zzz  »")));
        QVERIFY(shown("result-" + n).contains(QStringLiteral("RATÉ")));
        QVERIFY(!confetti("result-" + n));
        view.savePng(QStringLiteral("party-result"));
        QVERIFY(press("result-" + n, QStringLiteral("closeGuessButton")));
        QVERIFY(shown("round-1").contains(QStringLiteral("LES CIVILS GAGNENT")));
        QVERIFY(shown("round-1").contains(QStringLiteral("Manche suivante")));
        // The missed guess had no confetti, but the round does: with the Fantôme out the civils
        // win.
        QVERIFY(confetti("round-1"));
        fall(1500);
        view.savePng(QStringLiteral("party-round-over"));
        QVERIFY(press("round-1", QStringLiteral("nextRoundButton")));

        // Round 2: a civil voted out leaves one civil, and the Fantôme's side wins.
        QCOMPARE(view.find(QStringLiteral("roundLine"))->property("text").toString(),
                 QStringLiteral("Soirée · Manche 2/2"));
        lookAll();
        speakAndVote("1");
        // One player of three is the Fantôme, so if player 0 is not a civil, player 1 is.
        const int civil = g->players().at(0).role == IntruRole::civil ? 0 : 1;
        eliminate("1", civil);
        const QString civilOut = QStringLiteral("out-%1").arg(civil);
        clock.advance(1900);
        QTRY_VERIFY(shown(civilOut).contains(QStringLiteral("C'était un Civil")));
        QVERIFY(!confetti(civilOut));
        QVERIFY(press(civilOut, QStringLiteral("afterEliminationButton")));
        QVERIFY(shown("round-2").contains(QStringLiteral("LES IMPOSTEURS GAGNENT")));
        QVERIFY(press("round-2", QStringLiteral("nextRoundButton")));

        const auto standings = g->standings();
        QVERIFY(shown("final").contains(standings.first().name + QStringLiteral(" gagne la soirée")));
        QVERIFY(shown("final").contains(QStringLiteral("1 manche gagnée")));
        QVERIFY(confetti("final"));
        fall(1500);
        view.savePng(QStringLiteral("party-final"));
        QVERIFY(press("final", QStringLiteral("again")));
        QCOMPARE(g->round(), 1);
        QVERIFY(shown("pass-0").contains(QStringLiteral("Carte 1 sur 3")));

        // The quit dialog: "Continuer" changes nothing, "Changer de joueurs" reopens the setup.
        QVERIFY(view.tap(QStringLiteral("quitParty")));
        auto *dialog = view.find<QObject>(QStringLiteral("quitDialog"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        view.savePng(QStringLiteral("party-quit"));
        QVERIFY(view.tap(QStringLiteral("cancelButton")));
        // Waits for `visible`, which a popup keeps until its closing transition ends, so that the
        // next tap is not caught by the leaving dialog.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(g->step(), IntruPartyStep::of(Kind::pass, 0));
        QVERIFY(view.tap(QStringLiteral("quitParty")));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(view.tap(QStringLiteral("middleButton")));
        QTRY_VERIFY(view.find(QStringLiteral("partySetup")));
        // The game is gone with the play screen, while names and mode are back in the setup.
        QVERIFY(!game());
        QCOMPARE(view.find(QStringLiteral("name2"))->property("text").toString(), QStringLiteral("Cy"));
        QCOMPARE(view.find(QStringLiteral("preview"))->property("text").toString(), QStringLiteral("1 fantôme parmi 3"));
        QVERIFY(view.tap(QStringLiteral("closeParty")));
        QVERIFY(!store.session());
        screen = nullptr;
    }

    // The Fantôme voted out names the civils' word: confetti over the verdict
    // and over the stolen round.
    void aRightGuessStealsTheRound()
    {
        // Writes no names or settings: the deal uses what the shared defaults hold, left there by
        // the party before it when both tests run.
        store.setSession(GameSession::party());
        ScreenTest view;
        screen = &view;
        QVERIFY(view.load(QStringLiteral("intru/party/IntruPartyView.qml"),
                          {{QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(&store))}}));
        QTRY_VERIFY(view.find(QStringLiteral("partySetup")));
        QVERIFY(view.tap(QStringLiteral("deal")));
        QTRY_VERIFY(game());
        auto *g = game();
        PartyFixture::toVote(*g);
        const int ghost = PartyFixture::firstWith(*g, IntruRole::fantome);
        g->eliminate(ghost);
        // Same order as the taps: confirm the vote, continue, take the phone, submit. Calling the
        // game directly skips the 1900 ms that the button waits for.
        g->afterElimination(ghost);
        g->openGuess(ghost);
        g->submitGuess(ghost, g->civilWord());
        const QString result = QStringLiteral("result-%1").arg(ghost);
        QVERIFY(shown(result).contains(QStringLiteral("JUSTE !")));
        QVERIFY(confetti(result));
        fall(1200);
        view.savePng(QStringLiteral("party-result-right"));
        QVERIFY(press(result, QStringLiteral("closeGuessButton")));
        QVERIFY(shown("round-1").contains(QStringLiteral("LE FANTÔME GAGNE")));
        QVERIFY(confetti("round-1"));
        // 4600 ms is past the end of the fall. The item stays loaded and its `falling` turns
        // false.
        fall(4600);
        QTRY_VERIFY(!confetti("round-1")->property("falling").toBool());
        screen = nullptr;
    }
};

QTEST_MAIN(TestPartyScreens)
#include "tst_partyscreens.moc"
