/*
 * Drives the real quiz screen through taps, virtual time and scripted online frames, then reads
 * back item properties and engine state and saves a picture. A case opens a fixture with a match
 * config, moves the match on with clock steps or delivered frames, and waits for the question
 * block to settle before looking inside it. The rules of the match follow the virtual clock, while
 * QTRY checks let the event loop run so that slides and fades can finish. Offline cases play
 * against simulated opponents; online ones advance on frames.
 */
#include "QuizScreenFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmorra;

namespace {

using Phase = QuizEngine::Phase;

// The two lists pair up by position. Frames refer to players by id, and u1, shown as Toi, is the
// local one, so its results feed the gain, streak and title checked below.
const QStringList ids{QStringLiteral("u1"), QStringLiteral("u2"), QStringLiteral("u3")};
const QStringList names{QStringLiteral("Toi"), QStringLiteral("Ana"), QStringLiteral("Bob")};

// The visual descendant of `from` with that name, Repeater rows included.
QQuickItem *descendant(QQuickItem *from, const QString &name)
{
    // A null start gives a null result, so a lookup is harmless while no question block is on
    // screen.
    if (!from)
        return nullptr;
    // The search goes depth first and returns the first match. Names repeat in both question
    // blocks, so the starting item decides which copy is found.
    for (auto *child : from->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto *found = descendant(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// The quiz screen in a real window: the engine on the virtual clock, online
// matches from scripted frames. Each case saves what it shows.
class TestQuizScreens : public QObject {
    Q_OBJECT

    struct Fixture : QuizScreenFixture {
        // The model is looked up by object name on the loaded screen, so these accessors are
        // usable only after open() has succeeded.
        QuizScreen *model() const { return screen.find<QuizScreen>(QStringLiteral("screenModel")); }
        QuizEngine *engine() const { return model()->engine(); }
        QQuickItem *item(const QString &name) const { return screen.find<QQuickItem>(name); }
        // The question block on screen, once it has slid into place.
        QQuickItem *front() const
        {
            // Two blocks take turns showing questions, and the one whose following property is
            // true counts as the front. Before the first online question neither does, and the
            // result is null.
            for (const auto &name : {QStringLiteral("blockA"), QStringLiteral("blockB")}) {
                auto *block = item(name);
                if (block && block->property("following").toBool())
                    return block;
            }
            return nullptr;
        }
        // Position and opacity are compared exactly, which holds only once the entry movement has
        // ended; hence the polling with QTRY_VERIFY.
        bool settled() const
        {
            auto *block = front();
            return block && block->x() == 0 && block->opacity() == 1;
        }
        // Looks only below the front block, so the outgoing question's items of the same name are
        // not picked up.
        QQuickItem *inFront(const QString &name) const
        {
            return descendant(front(), name);
        }
        // The row is dereferenced without a null check, so a front block with that choice must
        // exist; cases wait for settled() first.
        int answerState(int choice) const
        {
            return inFront(QStringLiteral("answer%1").arg(choice))->property("answerState").toInt();
        }
        bool shown(const QString &name) const
        {
            // isVisible() is also false when a parent is hidden, so this answers whether the item
            // can be seen, and a missing item counts as not shown.
            auto *i = item(name);
            return i && i->isVisible();
        }
        // Takes a reading of the clock and not a step: from 400, advanceTo(6350) moves on by 5950.
        // Targets within a case therefore have to increase.
        void advanceTo(qint64 ms) { rig.clock.advance(ms - rig.clock.elapsed()); }
    };

private slots:
    void aTappedAnswerLocksAndDimsTheOthers()
    {
        Fixture f;
        QVERIFY(f.open(quizConfig({QStringLiteral("Toi"), QStringLiteral("Max")}, 5, 12)));
        f.advanceTo(400);
        // Polling runs the event loop but leaves the virtual clock at 400, so waiting for the
        // slide uses up none of the question's time.
        QTRY_VERIFY(f.settled());
        QCOMPARE(f.item(QStringLiteral("counter"))->property("text").toString(), QStringLiteral("Question 1 / 5"));
        QCOMPARE(f.item(QStringLiteral("footer"))->property("text").toString(),
                 QString::fromUtf8("Adversaires simulés"));

        f.screen.tap(f.inFront(QStringLiteral("answer1")));
        // The engine holds the lock and the rows only mirror it, so both sides are checked after
        // the tap.
        QCOMPARE(f.engine()->selected(), std::optional<int>(1));
        QCOMPARE(f.answerState(1), int(QuizScreenRules::AnswerState::selected));
        for (int other : {0, 2, 3}) {
            QCOMPARE(f.answerState(other), int(QuizScreenRules::AnswerState::dimmed));
            QVERIFY(!f.inFront(QStringLiteral("answer%1").arg(other))->isEnabled());
        }
        // A second tap changes nothing.
        f.screen.tap(f.inFront(QStringLiteral("answer2")));
        QCOMPARE(f.engine()->selected(), std::optional<int>(1));
        QVERIFY(f.inFront(QStringLiteral("lockLine"))->isVisible());

        // Answer 0 is one of the dimmed rows. Its outer item keeps the height to touch, while the
        // inner answerRow carries the fade to 0.45, which takes time and has to be polled.
        auto *row = f.inFront(QStringLiteral("answer0"));
        QVERIFY(row->height() >= 60);
        QCOMPARE(f.inFront(QStringLiteral("questionCardShape"))->property("radius").toReal(), 28.0);
        QCOMPARE(f.inFront(QStringLiteral("timerRing"))->width(), 46.0);
        QTRY_COMPARE(descendant(row, QStringLiteral("answerRow"))->opacity(), 0.45);
        f.screen.savePng(QStringLiteral("quiz-asking-locked"));
    }

    void theQuitDialogAsksBeforeLeaving()
    {
        Fixture f;
        QVERIFY(f.open(quizConfig({QStringLiteral("Toi")}, 5, 12)));
        // The string form of the signal is resolved by name at run time, as the root is known here
        // only through its generic type.
        QSignalSpy quit(f.screen.root(), SIGNAL(quit()));
        auto *dialog = f.screen.find<QObject>(QStringLiteral("quitDialog"));
        QVERIFY(f.screen.tap(QStringLiteral("quitButton")));
        // The dialog has to be fully open before its buttons are tapped, and below it must be gone
        // before the quit button is tapped again.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Quitter la partie ?"));
        QCOMPARE(dialog->property("message").toString(), QStringLiteral("Ta progression dans cette partie sera perdue."));
        f.screen.savePng(QStringLiteral("quiz-quit-dialog"));

        QVERIFY(f.screen.tap(QStringLiteral("cancelButton")));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(quit.count(), 0);

        QVERIFY(f.screen.tap(QStringLiteral("quitButton")));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(f.screen.tap(QStringLiteral("confirmButton")));
        // The spy is not cleared between the two rounds, so a count of 1 means that confirming
        // emitted once and cancelling not at all.
        QCOMPARE(quit.count(), 1);
    }

    void onlineBeforeTheFirstQuestion()
    {
        Fixture f;
        QVERIFY(f.open(quizConfig(names, 5, 12, true, ids)));
        QVERIFY(f.shown(QStringLiteral("waitingFeedback")));
        // Offline the clock brings up the first question; online there is no block until a
        // question frame arrives, and only the waiting line is shown.
        QVERIFY(!f.front());
        QCOMPARE(f.item(QStringLiteral("footer"))->property("text").toString(), QStringLiteral("Partie en ligne"));
        f.screen.savePng(QStringLiteral("quiz-online-waiting"));

        f.rig.deliver(frames::question(0, 5));
        QTRY_VERIFY(f.settled());
        QVERIFY(!f.shown(QStringLiteral("waitingFeedback")));
    }

    // Two rounds are needed because a streak label starts at 2: the first right answer sets the
    // streak up, the second makes it ×2.
    void revealedRightShowsTheGainStreakAndBonus()
    {
        Fixture f;
        QVERIFY(f.open(quizConfig(names, 5, 12, true, ids)));
        f.rig.deliver(frames::question(0, 5));
        // The first answer goes straight to the engine and the second through a tap. Both have to
        // be sent out, which the count of 2 confirms.
        f.engine()->answer(1);
        // The last two numbers of a result are the gain and the running score: u1 has 900 here,
        // then 900 + 737 = 1637 in the next reveal.
        f.rig.deliver(frames::reveal(1, {frames::result("u1", true, 900, 900), frames::result("u2", false, 0, 0),
                                         frames::result("u3", true, 610, 610)}));
        f.rig.deliver(frames::question(1, 5));
        QTRY_VERIFY(f.settled());
        // The first question's block could also satisfy settled(), so the index is awaited too
        // before the tap goes to answer 2.
        QTRY_VERIFY(f.front()->property("index").toInt() == 1);
        f.screen.tap(f.inFront(QStringLiteral("answer2")));
        QCOMPARE(f.rig.sent.size(), 2);
        f.advanceTo(4000);
        f.rig.deliver(frames::reveal(2, {frames::result("u1", true, 737, 1637), frames::result("u2", true, 540, 540),
                                         frames::result("u3", false, 0, 610)}));
        QTRY_VERIFY(f.inFront(QStringLiteral("outcome"))->opacity() == 1);
        QCOMPARE(f.inFront(QStringLiteral("outcomeText"))->property("text").toString(), QStringLiteral("Bonne réponse"));
        // The pill's text sits in its first child item. Of the 737 points 500 are for the answer,
        // which leaves the 237 for speed in the bonus line.
        QCOMPARE(f.inFront(QStringLiteral("gainPill"))->childItems().first()->property("text").toString(),
                 QStringLiteral("+737"));
        QCOMPARE(f.inFront(QStringLiteral("streakText"))->property("text").toString(), QString::fromUtf8("×2"));
        QCOMPARE(f.inFront(QStringLiteral("bonusLine"))->property("text").toString(),
                 QString::fromUtf8("500 pour la réponse · 237 de rapidité"));
        QCOMPARE(f.answerState(2), int(QuizScreenRules::AnswerState::correct));
        f.screen.savePng(QStringLiteral("quiz-revealed-right"));
    }

    void anUnansweredQuestionIsTooSlow()
    {
        Fixture f;
        QVERIFY(f.open(quizConfig({QStringLiteral("Toi"), QStringLiteral("Max")}, 5, 6)));
        f.advanceTo(400);
        QTRY_VERIFY(f.settled());
        // The config allows 6 s, so the target is 300 + 6000 + 50 = 6350 on the virtual clock, a
        // point at which the engine must have revealed by itself.
        f.advanceTo(300 + 6000 + 50);
        QCOMPARE(f.engine()->phase(), Phase::revealed);
        QTRY_VERIFY(f.inFront(QStringLiteral("outcome"))->opacity() == 1);
        QCOMPARE(f.inFront(QStringLiteral("outcomeText"))->property("text").toString(), QStringLiteral("Trop lent"));
        // Offline the engine picks the question, so the right index is read from it. With nothing
        // locked, the other three rows must be dimmed and none wrong.
        const int right = int(f.engine()->question()->answer);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.answerState(i), int(i == right ? QuizScreenRules::AnswerState::correct
                                                      : QuizScreenRules::AnswerState::dimmed));
        f.screen.savePng(QStringLiteral("quiz-too-slow"));
    }

    void theTimerRingWarnsInTheLastSeconds()
    {
        Fixture f;
        QVERIFY(f.open(quizConfig(names, 5, 12, true, ids)));
        f.rig.deliver(frames::question(0, 5));
        QTRY_VERIFY(f.settled());
        // 9.6 s of the 12 s are used up, leaving about 2.4 s: under the warning limit of 3 s, and
        // rounded up to 3 in the ring.
        f.rig.clock.advance(9600);
        auto *ring = f.inFront(QStringLiteral("timerRing"));
        QVERIFY(ring->property("warning").toBool());
        QCOMPARE(f.inFront(QStringLiteral("ringNumber"))->property("text").toString(), QStringLiteral("3"));
        f.screen.savePng(QStringLiteral("quiz-timer-low"));
    }

    void aLongAnswerWraps()
    {
        Fixture f;
        QVERIFY(f.open(quizConfig(names, 5, 12, true, ids)));
        // The stock question frame is altered in place, so only the text and the choices differ
        // from the other online cases.
        auto event = frames::question(0, 5);
        event.insert(QStringLiteral("text"),
                     QStringLiteral("Quel fleuve traverse le plus grand nombre de capitales européennes ?"));
        event.insert(QStringLiteral("choices"),
                     QJsonArray{"Le Danube, qui traverse Vienne, Bratislava, Budapest et Belgrade avant la mer Noire",
                                "Le Rhin", "La Seine", "Le Tage"});
        f.rig.deliver(event);
        QTRY_VERIFY(f.settled());
        auto *longRow = f.inFront(QStringLiteral("answer0"));
        // The short answer of the same question serves as the reference: it stays at 60 while the
        // long one grows past it.
        auto *shortRow = f.inFront(QStringLiteral("answer1"));
        QCOMPARE(shortRow->height(), 60.0);
        QVERIFY(longRow->height() > 60);
        QVERIFY(descendant(longRow, QStringLiteral("answerText"))->property("lineCount").toInt() > 1);
        f.screen.savePng(QStringLiteral("quiz-long-answer"));
    }

    void thePlayersStrip_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<qreal>("avatar");
        QTest::newRow("one player") << 1 << 52.0;
        // The avatars shrink to fit: 393 - 40 - 98 = 255, and a eighth of that is 31.875, against
        // 52 for a lone player. The 7 is the number of players less one.
        QTest::newRow("eight players") << 8 << (393.0 - 40 - 14 * 7) / 8;
    }
    void thePlayersStrip()
    {
        QFETCH(int, players);
        QFETCH(qreal, avatar);
        Fixture f;
        QStringList seats{QStringLiteral("Toi")};
        // The local player takes the first seat, so the bots count from 1 and a strip of one
        // player has none.
        for (int i = 1; i < players; ++i)
            seats.append(QStringLiteral("Bot%1").arg(i));
        QVERIFY(f.open(quizConfig(seats, 5, 12)));
        f.advanceTo(400);
        QTRY_VERIFY(f.settled());
        f.advanceTo(300 + 12000 + 50);
        QCOMPARE(f.engine()->phase(), Phase::revealed);
        auto *strip = f.item(QStringLiteral("playersStrip"));
        QCOMPARE(strip->property("count").toInt(), players);
        QCOMPARE(strip->property("avatarSize").toReal(), avatar);
        // The strip must end above the container of the question block. The two y values are
        // compared directly, which is meaningful only while both are measured from the same
        // parent.
        QVERIFY(strip->y() + strip->height() < f.front()->parentItem()->y());
        f.screen.savePng(QStringLiteral("quiz-strip-%1").arg(players));
    }

    void theResultAtFirstPlaceWithXP()
    {
        Fixture f;
        QVERIFY(f.open(quizConfig(names, 2, 12, true, ids)));
        // The match jumps straight to its last question. Scores come with the frames, so the
        // reveal can report a total of 1700 although only 800 was gained on screen.
        f.rig.deliver(frames::question(1, 2));
        f.rig.deliver(frames::reveal(0, {frames::result("u1", true, 800, 1700)}));
        // The second argument gives XP by player id, and the entry for u1 becomes the +150 XP
        // pill. The tie at 900 behind the winner does not affect the title.
        f.rig.deliver(frames::finished({frames::rank("u1", 1700), frames::rank("u2", 900), frames::rank("u3", 900)},
                                       {{"u1", 150}}));
        QTRY_VERIFY(f.shown(QStringLiteral("resultView")));
        // The result view's parent fades in, so full opacity is awaited before measuring and
        // saving the picture.
        QTRY_COMPARE(f.item(QStringLiteral("resultView"))->parentItem()->opacity(), 1.0);
        QCOMPARE(f.item(QStringLiteral("resultTitle"))->property("text").toString(), QStringLiteral("Victoire !"));
        QCOMPARE(f.item(QStringLiteral("xpText"))->property("text").toString(), QStringLiteral("+150 XP"));
        QVERIFY(f.shown(QStringLiteral("rematchButton")));
        QCOMPARE(f.item(QStringLiteral("rematchButton"))->height(), 54.0);
        QCOMPARE(f.item(QStringLiteral("leaveButton"))->height(), 54.0);
        // Three players make three rows of 64, plus 2: the card must be 194 high.
        QCOMPARE(f.item(QStringLiteral("rankingCard"))->height(), 3 * 64.0 + 2);
        QVERIFY(!f.shown(QStringLiteral("matchView")));
        f.screen.savePng(QStringLiteral("quiz-result-victory"));
    }

    void aLongPseudoKeepsToItsResultRow_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QStringLiteral("Ana") << false;
        QTest::newRow("twenty wide letters") << QStringLiteral("WWWWWWWWWWWWWWWWWWWW") << true;
    }

    // A pseudo in the final ranking keeps to one line before its score,
    // ending with an ellipsis when it is wider; the rows keep their height.
    void aLongPseudoKeepsToItsResultRow()
    {
        QFETCH(QString, pseudo);
        QFETCH(bool, cut);
        Fixture f;
        QVERIFY(f.open(quizConfig({QStringLiteral("Toi"), pseudo, QStringLiteral("Bob")}, 2, 12, true, ids)));
        f.rig.deliver(frames::question(1, 2));
        // The tested pseudo belongs to u2, which is ranked first so that a lookup by name reaches
        // its row; the text comparison below confirms that it did.
        f.rig.deliver(frames::finished({frames::rank("u2", 1700), frames::rank("u1", 900), frames::rank("u3", 600)}, {}));
        QTRY_VERIFY(f.shown(QStringLiteral("resultView")));
        QTRY_COMPARE(f.item(QStringLiteral("resultView"))->parentItem()->opacity(), 1.0);
        QCOMPARE(f.item(QStringLiteral("rankingCard"))->height(), 3 * 64.0 + 2);
        auto *name = f.item(QStringLiteral("rankName"));
        QVERIFY(name);
        QCOMPARE(name->property("text").toString(), pseudo);
        QCOMPARE(name->property("lineCount").toInt(), 1);
        QCOMPARE(name->property("truncated").toBool(), cut);
        auto *score = f.item(QStringLiteral("rankScore"));
        // Name and score are mapped to scene coordinates before comparing, so the check holds
        // whatever items they sit in.
        const QRectF box = name->mapRectToScene(QRectF(0, 0, name->width(), name->height()));
        // Half a pixel of slack absorbs rounding in the text measurement.
        QVERIFY(name->property("contentWidth").toReal() <= box.width() + 0.5);
        QVERIFY(box.right() <= score->mapToScene(QPointF(0, 0)).x());
        // The row's tag goes into the file name with dashes for spaces, so the two rows do not
        // overwrite each other's picture.
        f.screen.savePng("quiz-result-pseudo-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    }

    void anOnlineRoomResultOffersNoRematch()
    {
        Fixture f;
        auto config = quizConfig(names, 2, 12, true, ids);
        // Kind and online flag together remove the rematch button; the victory case above is
        // online too and keeps it.
        config.kind = MatchConfig::Kind::room;
        QVERIFY(f.open(config, QStringLiteral("Retour au salon")));
        QSignalSpy quit(f.screen.root(), SIGNAL(quit()));
        f.rig.deliver(frames::question(0, 2));
        // The ranks arrive out of score order: u1 is listed first with 300, behind 900 and 600.
        // The title 3e place therefore comes from the scores and not from the position in the
        // frame.
        f.rig.deliver(frames::finished({frames::rank("u1", 300), frames::rank("u2", 900), frames::rank("u3", 600)}, {}));
        QTRY_VERIFY(f.shown(QStringLiteral("resultView")));
        QTRY_COMPARE(f.item(QStringLiteral("resultView"))->parentItem()->opacity(), 1.0);
        QCOMPARE(f.item(QStringLiteral("resultTitle"))->property("text").toString(), QStringLiteral("3e place"));
        QVERIFY(!f.shown(QStringLiteral("rematchButton")));
        // With no XP in the frame the pill may be absent, hidden or fully transparent. The first
        // test short-circuits, so an absent pill is not dereferenced.
        QVERIFY(!f.shown(QStringLiteral("xpPill")) || f.item(QStringLiteral("xpPill"))->opacity() == 0);
        f.screen.savePng(QStringLiteral("quiz-result-room"));
        QVERIFY(f.screen.tap(QStringLiteral("leaveButton")));
        // Leaving from the result page emits quit on the first tap, without the confirmation used
        // during a match.
        QCOMPARE(quit.count(), 1);
    }

    void anOfflineRematchBringsTheMatchBack()
    {
        Fixture f;
        QVERIFY(f.open(quizConfig({QStringLiteral("Toi"), QStringLiteral("Max")}, 1, 6)));
        f.rig.playToEnd(*f.engine());
        QTRY_VERIFY(f.shown(QStringLiteral("resultView")));
        // The earned flag is set by the finished match and must be cleared by the rematch, or the
        // new match would start with the old one's state.
        QVERIFY(f.model()->earned());
        QVERIFY(f.screen.tap(QStringLiteral("rematchButton")));
        QCOMPARE(f.engine()->phase(), Phase::asking);
        QVERIFY(!f.model()->earned());
        QTRY_VERIFY(f.shown(QStringLiteral("matchView")));
        // The lookup itself must fail, so the result view has to be removed from the screen and
        // not merely hidden.
        QTRY_VERIFY(!f.screen.find<QQuickItem>(QStringLiteral("resultView")));
        // The clock already stands at the end of the first match, so the 400 is added to its
        // current reading.
        f.advanceTo(f.rig.clock.elapsed() + 400);
        QTRY_VERIFY(f.settled());
        QCOMPARE(f.item(QStringLiteral("counter"))->property("text").toString(), QStringLiteral("Question 1 / 1"));
    }
};

// Generates a main of its own for this class, with the application object that a window needs in
// place before the first case runs.
QTEST_MAIN(TestQuizScreens)

#include "tst_quizscreens.moc"
