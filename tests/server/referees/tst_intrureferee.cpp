/*
 * Drives an IntruReferee through whole matches and checks what each player is sent, from the
 * launch countdown to the final ranking. A test builds an IntruRig, brings the match to the phase
 * it needs, sends intents straight to the referee or advances the rig's clock by hand, then reads
 * the frames and notices recorded per user id. The helpers find the speaker, the words and the
 * Fantôme from those frames, so the tests see no more than a client would. Order matters: words
 * must be dealt before they are read, clues must be finished before votes are cast, and the clock
 * must pass a delay before the next phase is checked.
 */
#include "IntruRefereeRig.h"

#include <QTest>

using namespace velmorra;
using namespace velmorra::server;
using namespace velmorra::server::testing;

namespace {

// Eight clues that differ from one another, because the referee refuses a clue already given. A
// ninth clue from giveClues() would wrap round to "Poils".
const QStringList safeClues{QStringLiteral("Poils"),   QStringLiteral("Croquettes"), QStringLiteral("Canapé"),
                            QStringLiteral("Jardin"),  QStringLiteral("Balade"),     QStringLiteral("Collier"),
                            QStringLiteral("Gamelle"), QStringLiteral("Panier")};

int speakerOf(const IntruRig &rig)
{
    // The speaker is public, so seat 0's frame serves whoever has the turn. A frame without a
    // numeric speaker gives -1.
    return rig.last(user(0)).value("speaker").toInt(-1);
}

// Keeps a missing word apart from an empty one: nullopt means that the seat's frame has no such
// key, which is how fantomeSeat() recognises the Fantôme.
std::optional<QString> wordOf(const IntruRig &rig, int seat)
{
    const auto frame = rig.last(user(seat));
    if (!frame.contains("word"))
        return std::nullopt;
    return frame.value("word").toString();
}

// Every living seat gives a clue that passes, until the vote opens.
void giveClues(IntruRig &rig)
{
    int next = 0;
    // The phase is read again after each clue, so the number of turns is left to the referee and
    // the loop works for any table size.
    while (rig.last(user(0)).value("phase").toString() == QLatin1String("clues")) {
        const int seat = speakerOf(rig);
        // Notices are counted before and after the clue. A refused clue leaves the turn where it
        // was, so without the check below the loop would keep asking the same speaker; the failed
        // comparison leaves the function instead.
        const auto before = rig.notices(user(seat)).size();
        rig.referee.clue(user(seat), safeClues.at(next++ % safeClues.size()));
        QCOMPARE(rig.notices(user(seat)).size(), before);
    }
}

// Votes go in list order, each as {from, to}. The vote that completes the table triggers the count
// at once, so callers read the outcome without advancing the clock.
void castVotes(IntruRig &rig, const QList<QPair<int, int>> &votes)
{
    for (const auto &[from, to] : votes)
        rig.referee.vote(user(from), to);
}

// Keeps the order in which the events are listed. A frame without "events" gives an empty list.
QList<QString> eventTypes(const QJsonObject &frame)
{
    QList<QString> out;
    for (const auto &event : frame.value("events").toArray())
        out.append(event.toObject().value("type").toString());
    return out;
}

// The seat whose own frame has no word: the Fantôme.
int fantomeSeat(const IntruRig &rig, int seats)
{
    // Asks each seat's own frame, since no frame shows another seat's word. It goes by absence
    // alone, so it is meaningful only after the deal.
    for (int seat = 0; seat < seats; ++seat) {
        if (!wordOf(rig, seat))
            return seat;
    }
    // Every seat holds a word, so there is no Fantôme at this table.
    return -1;
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// that the slot of the same name reads with QFETCH. Each test makes its own rig, so no match state
// or clock time carries over.
class IntruRefereeTests : public QObject {
    Q_OBJECT
private slots:
    void theDealComesAfterTheLaunchCountdown()
    {
        IntruRig rig(humans(4), settings(QStringLiteral("classic")));
        rig.referee.start();
        // Stopping one millisecond short and then adding it pins the delay exactly: nothing is
        // sent before it, and the deal is out as soon as it has elapsed.
        rig.clock.advance(IntruReferee::LaunchDelayMs - 1);
        QVERIFY(rig.sent.isEmpty());
        rig.clock.advance(1);
        const auto dealt = rig.last(user(0));
        QCOMPARE(dealt.value("phase").toString(), QStringLiteral("dealing"));
        QCOMPARE(eventTypes(dealt), QList<QString>{QStringLiteral("deal")});
        QCOMPARE(dealt.value("mix").toObject().value("intrus").toInt(), 1);
        rig.clock.advance(IntruReferee::DealMs);
        const auto first = rig.last(user(0));
        QCOMPARE(first.value("phase").toString(), QStringLiteral("clues"));
        // Frames give the time left in seconds, while the clock and the constants count
        // milliseconds.
        QCOMPARE(first.value("left").toDouble(), 15.0);
        // The speaker is a seat number, not a position in "order", so the opening speaker must
        // equal the first entry of that list.
        QCOMPARE(first.value("speaker").toInt(), first.value("order").toArray().first().toInt());
        // Three seats share the civils' word; the impostor holds the other one.
        QStringList words;
        // A seat without a word would add an empty string here and break the comparison of the two
        // sets below.
        for (int seat = 0; seat < 4; ++seat)
            words.append(wordOf(rig, seat).value_or(QString()));
        QCOMPARE(QSet<QString>(words.cbegin(), words.cend()), (QSet<QString>{"Piscine", "Baignoire"}));
        // Both words are known to occur among four seats, so one of them occurring once means a
        // split of three to one and rules out two against two. Either word may be the impostor's.
        QVERIFY(words.count("Piscine") == 1 || words.count("Baignoire") == 1);
    }

    void refusedIntentsAreAnsweredWithANotice_data()
    {
        // The speaker and the words are not known until the deal, so "who" holds a part to play
        // and "$word" a placeholder; the test resolves both.
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("intent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notice");
        QTest::newRow("the own word") << "speaker" << "clue" << "$word" << "Tu ne peux pas dire ton mot, même autrement !";
        // With "piscine" as the speaker's word this sends "les piscines": neither the article nor
        // the plural gets it past the check.
        QTest::newRow("the word in plural") << "speaker" << "clue" << "les $words"
                                            << "Tu ne peux pas dire ton mot, même autrement !";
        // The word has 25 letters, one over the limit.
        QTest::newRow("too long") << "speaker" << "clue" << "Anticonstitutionnellement" << "Un indice tient en 24 caractères.";
        // At 21 characters this is within the length limit, so the number of words alone causes
        // the refusal.
        QTest::newRow("four words") << "speaker" << "clue" << "rouge vert bleu jaune" << "Trois mots maximum.";
        QTest::newRow("empty") << "speaker" << "clue" << "   " << "Écris un indice.";
        // The same clue is accepted from the speaker in other tests, so the sender is what gets it
        // refused here and in the next row.
        QTest::newRow("out of turn") << "other" << "clue" << "Poils" << "Ce n'est pas ton tour de donner un indice.";
        QTest::newRow("not in the match") << "stranger" << "clue" << "Poils" << "Tu ne joues pas cette partie.";
        QTest::newRow("a vote during the clues") << "speaker" << "vote" << "" << "Ce n'est pas le moment de voter.";
        QTest::newRow("a guess during the clues") << "speaker" << "guess" << "Piscine" << "Ce n'est pas à toi de deviner.";
    }

    // A refused intent changes nothing: the same speaker keeps the turn and
    // no state goes out; only its sender hears why.
    void refusedIntentsAreAnsweredWithANotice()
    {
        QFETCH(QString, who);
        QFETCH(QString, intent);
        QFETCH(QString, text);
        QFETCH(QString, notice);
        IntruRig rig(humans(4), settings(QStringLiteral("classic")));
        rig.open();
        const int speaker = speakerOf(rig);
        // The neighbour wraps from seat 3 to seat 0. "99" stands for someone without a seat.
        const QString sender = who == "speaker" ? user(speaker)
            : who == "other"                    ? user((speaker + 1) % 4)
                                                : QStringLiteral("99");
        const QString word = wordOf(rig, speaker).value_or(QString()).toLower();
        // Must come before the intent is sent. The word is in lower case by now, so the refusal
        // cannot depend on the capital it was dealt with.
        text.replace("$word", word);
        // Taken after the match has opened, so the difference below counts the answer to this
        // intent alone.
        const auto sent = rig.sent.size();
        if (intent == "clue")
            rig.referee.clue(sender, text);
        else if (intent == "vote")
            rig.referee.vote(sender, (speaker + 1) % 4);
        else
            rig.referee.guess(sender, text);
        // Exactly one message, the notice itself: a state frame to anyone would make the count
        // higher.
        QCOMPARE(rig.sent.size(), sent + 1);
        QCOMPARE(rig.sent.last().first, sender);
        QCOMPARE(rig.notices(sender), QStringList{notice});
        QCOMPARE(rig.sent.last().second.value("matchId").toString(), QStringLiteral("m-1"));
        QCOMPARE(speakerOf(rig), speaker);
        // The frame has no "clues" key until a clue has been accepted.
        QVERIFY(!rig.last(user(0)).contains("clues"));
    }

    void aClueAlreadyGivenIsRefused()
    {
        IntruRig rig(humans(4), settings(QStringLiteral("classic")));
        rig.open();
        const int first = speakerOf(rig);
        // The spaces around the clue are trimmed before it is shown, as the text read back below
        // proves.
        rig.referee.clue(user(first), QStringLiteral("  Poils "));
        const auto clues = rig.last(user(2)).value("clues").toArray();
        QCOMPARE(clues.size(), 1);
        QCOMPARE(clues.first().toObject().value("text").toString(), QStringLiteral("Poils"));
        const int second = speakerOf(rig);
        QVERIFY(second != first);
        // The comparison with earlier clues ignores case, so "POILS" is a repeat of "Poils". The
        // second speaker keeps the turn and may try again.
        rig.referee.clue(user(second), QStringLiteral("POILS"));
        QCOMPARE(rig.notices(user(second)), QStringList{"Cet indice a déjà été donné."});
        QCOMPARE(speakerOf(rig), second);
    }

    // A silent speaker passes when the turn's time is up.
    void aSilentSpeakerPassesAtTheEndOfTheTurn()
    {
        IntruRig rig(humans(3), settings(QStringLiteral("classic")));
        rig.open();
        const int first = speakerOf(rig);
        // The 15 seconds announced as "left", less one millisecond: the turn must last its full
        // time.
        rig.clock.advance(15000 - 1);
        QCOMPARE(speakerOf(rig), first);
        rig.clock.advance(1);
        const auto frame = rig.last(user(0));
        QVERIFY(speakerOf(rig) != first);
        const auto clue = frame.value("clues").toArray().first().toObject();
        QCOMPARE(clue.value("seat").toInt(), first);
        QCOMPARE(clue.value("pass").toBool(), true);
        // The pass is listed before the new turn, and both arrive in one frame.
        QCOMPARE(eventTypes(frame), (QList<QString>{"pass", "turn"}));
    }

    void runOff_data()
    {
        // The index is the voter and the value the seat voted for, so {1, 0, 1, 1} reads as seats
        // 0, 2 and 3 against seat 1, and seat 1 against seat 0.
        QTest::addColumn<QList<int>>("second"); // each seat's vote in the run-off
        QTest::addColumn<int>("eliminated");    // -1: spared
        QTest::newRow("tied again: spared") << QList<int>{1, 0, 1, 0} << -1;
        QTest::newRow("a majority") << QList<int>{1, 0, 1, 1} << 1;
    }

    // A first tie opens a run-off between the tied seats; a second tie
    // spares everyone.
    void runOff()
    {
        QFETCH(QList<int>, second);
        QFETCH(int, eliminated);
        IntruRig rig(humans(4), settings(QStringLiteral("classic")));
        rig.open();
        giveClues(rig);
        QCOMPARE(rig.last(user(0)).value("phase").toString(), QStringLiteral("vote"));
        // Seats 0 and 2 name seat 1, seats 1 and 3 name seat 0: two votes each.
        castVotes(rig, {{0, 1}, {1, 0}, {2, 1}, {3, 0}});
        const auto revote = rig.last(user(2));
        QCOMPARE(revote.value("phase").toString(), QStringLiteral("vote"));
        QVERIFY(eventTypes(revote).contains("revote"));
        QCOMPARE(revote.value("candidates").toArray(), (QJsonArray{0, 1}));
        // The run-off starts clean: the first count is gone from the frame, the time is back to 15
        // seconds and no seat is marked as having voted.
        QVERIFY(!revote.contains("votes"));
        QCOMPARE(revote.value("left").toDouble(), 15.0);
        for (const auto &seat : revote.value("seats").toArray())
            QCOMPARE(seat.toObject().value("voted").toBool(), false);

        // Only the tied seats can be named now.
        rig.referee.vote(user(2), 3);
        // The refused vote does not use up seat 2's turn to vote; it votes again in the loop below
        // and is counted.
        QCOMPARE(rig.notices(user(2)), QStringList{"Tu ne peux pas voter pour ce joueur."});

        for (int seat = 0; seat < 4; ++seat)
            rig.referee.vote(user(seat), second[seat]);
        const auto verdict = rig.last(user(3));
        QCOMPARE(verdict.value("phase").toString(), QStringLiteral("reveal"));
        // Once the count is made, a frame shows all the votes, here seen from seat 3.
        QCOMPARE(verdict.value("votes").toArray().size(), 4);
        if (eliminated < 0) {
            QVERIFY(eventTypes(verdict).contains("spared"));
            QVERIFY(!verdict.contains("eliminated"));
        } else {
            QVERIFY(eventTypes(verdict).contains("eliminate"));
            const auto out = verdict.value("eliminated").toObject();
            QCOMPARE(out.value("seat").toInt(), eliminated);
            QCOMPARE(out.value("votes").toInt(), 3);
            // The seat's record now shows its role, matching the verdict, but still withholds its
            // word, which would give the others a hint while the round may go on.
            const auto seat = verdict.value("seats").toArray().at(eliminated).toObject();
            QCOMPARE(seat.value("alive").toBool(), false);
            QCOMPARE(seat.value("role").toString(), out.value("role").toString());
            QVERIFY(!seat.contains("word"));
        }
    }

    void eliminatedFantomeGuesses_data()
    {
        QTest::addColumn<QString>("guess"); // "$civil" is the civils' word; empty: silent
        QTest::addColumn<QString>("winner");
        QTest::addColumn<bool>("right");
        QTest::newRow("the civils' word") << "$civil" << "fantome" << true;
        // One wrong letter is forgiven: for "Piscine" the test sends "piscinz".
        QTest::newRow("with a slip") << "$civil-slip" << "fantome" << true;
        QTest::newRow("another word") << "Baleine" << "civils" << false;
        QTest::newRow("silent") << "" << "civils" << false;
    }

    // The table votes the Fantôme out; it has 20 seconds to name the
    // civils' word, and a right guess wins it the round alone.
    void eliminatedFantomeGuesses()
    {
        QFETCH(QString, guess);
        QFETCH(QString, winner);
        QFETCH(bool, right);
        IntruRig rig(humans(4), settings(QStringLiteral("fantome")));
        rig.open();
        const int fantome = fantomeSeat(rig, 4);
        QVERIFY(fantome >= 0);
        QCOMPARE(rig.last(user(fantome)).value("role").toString(), QStringLiteral("fantome"));
        // The Fantôme is the one seat that is not a civil here, so its neighbour's word is the
        // civils' word. The dereference relies on that neighbour having one.
        const QString civil = *wordOf(rig, (fantome + 1) % 4);
        giveClues(rig);
        QList<QPair<int, int>> votes;
        // The three others name the Fantôme, which names its neighbour: three votes to one, so no
        // run-off gets in the way.
        for (int seat = 0; seat < 4; ++seat)
            votes.append({seat, seat == fantome ? (fantome + 1) % 4 : fantome});
        castVotes(rig, votes);
        QCOMPARE(rig.last(user(0)).value("eliminated").toObject().value("role").toString(), QStringLiteral("fantome"));

        // The verdict stays up for this long before the guess opens.
        rig.clock.advance(IntruReferee::VerdictMs);
        const auto asking = rig.last(user(0));
        QCOMPARE(asking.value("phase").toString(), QStringLiteral("guess"));
        // Until a guess is made, the object holds the seat alone, with no "right" field to read.
        QCOMPARE(asking.value("guess").toObject(), (QJsonObject{{"seat", fantome}}));
        QCOMPARE(asking.value("left").toDouble(), 20.0);
        const int other = (fantome + 1) % 4;
        // Even the correct word is refused from another seat, and the Fantôme's own chance stays
        // open.
        rig.referee.guess(user(other), civil);
        QCOMPARE(rig.notices(user(other)), QStringList{"Ce n'est pas à toi de deviner."});

        // Silence is tested by letting the time run out; the referee then judges the guess as
        // wrong.
        if (guess.isEmpty()) {
            rig.clock.advance(IntruReferee::GuessMs);
        } else {
            // The longer placeholder must be replaced first. "$civil" is its beginning, so the
            // other order would turn it into the word followed by "-slip". The upper-case form
            // below shows that case does not matter.
            guess.replace("$civil-slip", civil.toLower().chopped(1) + QStringLiteral("z"));
            guess.replace("$civil", civil.toUpper());
            rig.referee.guess(user(fantome), guess);
        }
        const auto judged = rig.last(user(2));
        QCOMPARE(judged.value("guess").toObject().value("right").toBool(), right);
        QVERIFY(eventTypes(judged).contains("guess"));
        // The judged guess is also shown for VerdictMs before the round closes.
        rig.clock.advance(IntruReferee::VerdictMs);
        const auto over = rig.last(user(1));
        QCOMPARE(over.value("phase").toString(), QStringLiteral("roundOver"));
        QCOMPARE(over.value("result").toObject().value("winner").toString(), winner);
        QCOMPARE(over.value("result").toObject().value("civil").toString(), civil);
        const auto seats = over.value("seats").toArray();
        for (int seat = 0; seat < 4; ++seat) {
            const auto record = seats.at(seat).toObject();
            const int gain = record.value("gain").toInt();
            // A right guess gives the Fantôme 800 and the civils nothing; otherwise the three
            // civils get 400 each and the Fantôme nothing.
            if (right)
                QCOMPARE(gain, seat == fantome ? 800 : 0);
            else
                QCOMPARE(gain, seat == fantome ? 0 : 400);
            QVERIFY(record.contains("role"));
        }
    }

    void whatEachSeatIsTold_data()
    {
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<bool>("everyoneToldTheirRole");
        QTest::newRow("classic rules") << QStringList{} << false;
        QTest::newRow("aware") << QStringList{"aware"} << true;
    }

    // Each seat's frame holds its own word; a role only when told; nobody
    // else's role or word before they are revealed.
    void whatEachSeatIsTold()
    {
        QFETCH(QStringList, rules);
        QFETCH(bool, everyoneToldTheirRole);
        IntruRig rig(humans(5), settings(QStringLiteral("fantome"), rules));
        rig.open();
        const int fantome = fantomeSeat(rig, 5);
        for (int seat = 0; seat < 5; ++seat) {
            const auto frame = rig.last(user(seat));
            QCOMPARE(frame.value("me").toInt(), seat);
            // The Fantôme is told its role under either set of rules, since it has no word; the
            // others learn theirs only under "aware".
            QCOMPARE(frame.contains("role"), seat == fantome || everyoneToldTheirRole);
            QCOMPARE(frame.contains("word"), seat != fantome);
            for (const auto &record : frame.value("seats").toArray()) {
                QVERIFY(!record.toObject().contains("role"));
                QVERIFY(!record.toObject().contains("word"));
            }
        }
    }

    // Under "blind" each seat sees only its own vote until the count.
    void blindVotesStaySecretUntilTheCount()
    {
        IntruRig rig(humans(4), settings(QStringLiteral("classic"), {"blind"}));
        rig.open();
        giveClues(rig);
        rig.referee.vote(user(0), 1);
        rig.referee.vote(user(1), 2);
        // Seat 1 has voted too, yet seat 0 sees its own vote alone. Seat 2 has not voted, so its
        // frame has no "votes" key.
        QCOMPARE(rig.last(user(0)).value("votes").toArray(), (QJsonArray{QJsonObject{{"from", 0}, {"to", 1}}}));
        QVERIFY(!rig.last(user(2)).contains("votes"));
        const auto seats = rig.last(user(2)).value("seats").toArray();
        // That a seat has voted stays public under "blind"; only its choice is hidden.
        QCOMPARE(seats.at(0).toObject().value("voted").toBool(), true);
        QCOMPARE(seats.at(2).toObject().value("voted").toBool(), false);
        rig.referee.vote(user(2), 1);
        rig.referee.vote(user(3), 1);
        QCOMPARE(rig.last(user(2)).value("votes").toArray().size(), 4);
    }

    void reactions_data()
    {
        QTest::addColumn<QString>("reaction");
        // -1 is itself a value under test, so -2 marks a reaction aimed at nobody.
        QTest::addColumn<int>("to"); // -2: none
        QTest::addColumn<QString>("notice");
        QTest::newRow("an emoji to all") << "sus" << -2 << "";
        QTest::newRow("a slap at a seat") << "slap" << 2 << "";
        // Four players hold seats 0 to 3, so 4 is the first number out of range.
        QTest::newRow("a seat beyond the table") << "slap" << 4 << "Ce joueur n'est pas à la table.";
        QTest::newRow("a negative seat") << "laugh" << -1 << "Ce joueur n'est pas à la table.";
        QTest::newRow("an unknown reaction") << "kiss" << 1 << "Cette réaction n'existe pas.";
    }

    void reactions()
    {
        QFETCH(QString, reaction);
        QFETCH(int, to);
        QFETCH(QString, notice);
        IntruRig rig(humans(4), settings(QStringLiteral("classic")));
        rig.open();
        rig.referee.react(user(1), reaction, to == -2 ? std::nullopt : std::optional<qint64>(to));
        if (!notice.isEmpty()) {
            QCOMPARE(rig.notices(user(1)), QStringList{notice});
            // A refused reaction is not passed on; its sender gets the notice instead.
            QVERIFY(rig.to(user(0), "reaction").isEmpty());
            return;
        }
        // The sender is shown the reaction as well, so all four seats receive exactly one.
        for (int seat = 0; seat < 4; ++seat) {
            const auto shown = rig.to(user(seat), "reaction");
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().value("from").toInt(), 1);
            QCOMPARE(shown.first().value("reaction").toString(), reaction);
            // An untargeted reaction leaves the key out altogether rather than sending a
            // placeholder.
            QCOMPARE(shown.first().contains("to"), to != -2);
            QVERIFY(decoded(shown.first()).has_value());
        }
    }

    void reactionsAreRateLimitedPerPlayer()
    {
        IntruRig rig(humans(3), settings(QStringLiteral("classic")));
        rig.open();
        // The clock stands still here, so the whole allowance is spent within one window and the
        // next reaction is one too many.
        for (int i = 0; i < IntruReferee::ReactionLimit; ++i)
            rig.referee.react(user(0), QStringLiteral("think"), std::nullopt);
        rig.referee.react(user(0), QStringLiteral("think"), std::nullopt);
        QCOMPARE(rig.notices(user(0)), QStringList{"Doucement avec les réactions !"});
        // Another player is not held back by the first one's haste.
        rig.referee.react(user(1), QStringLiteral("think"), std::nullopt);
        // The first player's accepted reactions plus one from the second; the refused one never
        // arrived.
        QCOMPARE(rig.to(user(2), "reaction").size(), IntruReferee::ReactionLimit + 1);
        rig.clock.advance(IntruReferee::ReactionWindowMs);
        rig.referee.react(user(0), QStringLiteral("think"), std::nullopt);
        QCOMPARE(rig.to(user(2), "reaction").size(), IntruReferee::ReactionLimit + 2);
    }

    // A resync is the same state again, with a newer seq and no events.
    void syncAnswersWithAFreshFullFrame()
    {
        IntruRig rig(humans(4), settings(QStringLiteral("classic")));
        rig.open();
        rig.referee.clue(user(speakerOf(rig)), QStringLiteral("Poils"));
        // Long enough to change the time left, but too short for the turn to end, so no new state
        // comes in between.
        rig.clock.advance(4000);
        const auto before = rig.last(user(2));
        rig.referee.sync(user(2));
        const auto again = rig.last(user(2));
        QVERIFY(again.value("seq").toInteger() > before.value("seq").toInteger());
        QVERIFY(!again.contains("events"));
        // "before" holds the time left when it was sent, so the fresh frame must show four seconds
        // less, such as 11 after 15.
        QCOMPARE(again.value("left").toDouble(), before.value("left").toDouble() - 4.0);
        for (const auto key : {"phase", "speaker", "clues", "seats", "word", "order", "mix"})
            QCOMPARE(again.value(key), before.value(key));
        const auto sent = rig.sent.size();
        // Someone outside the match gets no answer to a sync, not even a notice, unlike with a
        // clue.
        rig.referee.sync(QStringLiteral("99"));
        QCOMPARE(rig.sent.size(), sent);
    }

    // A player who leaves keeps the seat, marked gone; a bot speaks for it.
    void aBotPlaysTheSeatOfAPlayerWhoLeft()
    {
        IntruRig rig(humans(4), settings(QStringLiteral("classic")));
        rig.open();
        const int speaker = speakerOf(rig);
        const int other = (speaker + 1) % 4;
        rig.referee.leave(user(speaker));
        QCOMPARE(rig.last(user(other)).value("seats").toArray().at(speaker).toObject().value("gone").toBool(), true);
        // Counted after the departure, to show below that the gone player receives nothing while
        // the bot plays.
        const auto toGone = rig.to(user(speaker)).size();
        rig.clock.advance(4000);
        const auto clues = rig.last(user(other)).value("clues").toArray();
        QCOMPARE(clues.size(), 1);
        QCOMPARE(clues.first().toObject().value("seat").toInt(), speaker);
        // The bot gives a real clue within four seconds, well before the turn would have run out
        // as a pass.
        QCOMPARE(clues.first().toObject().value("pass").toBool(), false);
        QCOMPARE(rig.to(user(speaker)).size(), toGone);
        // Comes after the silence check because the refusal is itself a message to the gone
        // player.
        rig.referee.clue(user(speaker), QStringLiteral("Poils"));
        QCOMPARE(rig.notices(user(speaker)), QStringList{"Tu as quitté cette partie."});
    }

    // One person and three bots: the match runs to its end on its own, is
    // credited once and tells the person the ranking and its XP.
    void aMatchWithBotsEndsWithTheRankingAndXp()
    {
        QList<MatchStarts::Seat> seats{{"1", "Ana", false}, {"bot-1", "Robotine", true}, {"bot-2", "Bipbip", true},
                                       {"bot-3", "Zorg", true}};
        IntruRig rig(seats, settings(QStringLiteral("classic"), {}, 2));
        rig.referee.start();
        // The person never acts, so their turns end by timeout while the bots play. The step limit
        // turns a match that never finishes into a failure instead of an endless loop.
        for (int step = 0; step < 2000 && !rig.referee.isFinished(); ++step)
            rig.clock.advance(1000);
        QVERIFY(rig.referee.isFinished());
        QCOMPARE(rig.credited.size(), 1);
        const auto standings = rig.credited.first();
        QCOMPARE(standings.size(), 4);
        // Standings run from the highest score down; equal scores may stand side by side.
        for (int i = 1; i < standings.size(); ++i)
            QVERIFY(standings[i - 1].score >= standings[i].score);
        const auto end = rig.last("1");
        QCOMPARE(end.value("phase").toString(), QStringLiteral("matchOver"));
        QCOMPARE(end.value("round").toInt(), 2);
        QCOMPARE(end.value("ranking").toArray().size(), 4);
        QCOMPARE(end.value("ranking").toArray().first().toString(), standings.first().userId);
        const auto mine = std::find_if(standings.cbegin(), standings.cend(),
                                       [](const IntruReferee::Standing &s) { return s.userId == "1"; });
        // The expected XP includes the person's own rank, so rank 2 must give 102.
        QCOMPARE(end.value("xp").toInt(), 100 + mine->rank);
        // Bots are never sent anything, from the deal to the end of the match.
        for (const auto &[userId, event] : rig.sent)
            QCOMPARE(userId, QStringLiteral("1"));
        const auto sent = rig.sent.size();
        // A finished match leaves no timer behind that would still send something a minute later.
        rig.clock.advance(60000);
        QCOMPARE(rig.sent.size(), sent);
    }
};

// The tests need no window system, so a main without GUI support is enough. The moc file is
// included below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(IntruRefereeTests)
#include "tst_intrureferee.moc"
