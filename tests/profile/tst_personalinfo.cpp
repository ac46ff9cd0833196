/*
 * Tests the form for personal details: filling it from the account, checking a new pseudo for
 * availability, and saving. Typing starts a delay on the test clock, and when it runs out the
 * pseudo is judged locally or sent to the fixture server. Replies travel through the real event
 * loop, so tests advance the clock by hand and then wait with QTRY or qWait. A save sends a
 * changed pseudo first and the other details after it, and refills the form from the account that
 * comes back.
 */
#include "ProfileHarness.h"
#include "TestSuites.h"
#include "profile/PersonalInfoEditor.h"

#include <QJsonDocument>
#include <QTest>

using namespace velmorra;
using State = PersonalInfoEditor::PseudoState;

namespace {

struct Editor {
    // Declared before the editor, so the services the editor points to are built first and
    // destroyed last.
    ProfileHarness h;
    PersonalInfoEditor editor;
    explicit Editor(const QJsonObject &account = ProfileHarness::accountJson()) : h(account)
    {
        editor.setServices(h.auth.get(), &h.clock, &h.haptics);
        editor.setStore(h.store.get());
        // Comes after the services are set, since load() fills the form from the account they
        // hold.
        editor.load();
    }
    int checks() const { return int(h.requestsFor("GET", "pseudo/available").size()); }
    void answerAvailable(const QString &pseudo, bool available, const QString &message = {})
    {
        QJsonObject body{{"available", available}};
        // The key is left out when there is no message, so the form has to fall back on its own
        // text.
        if (!message.isEmpty())
            body.insert("message", message);
        h.reply("GET pseudo/available?pseudo=" + pseudo, body);
    }
    // Types a free pseudo and lets its check come back.
    void typeFree(const QString &pseudo)
    {
        // The reply is in place before the clock moves, because running out the delay is what
        // sends the request.
        answerAvailable(pseudo, true);
        editor.setPseudo(pseudo);
        h.clock.advance(PersonalInfoEditor::checkDelayMs);
        QTRY_COMPARE(editor.pseudoState(), State::free);
    }
};

} // namespace

class TestPersonalInfo : public QObject {
    Q_OBJECT

private slots:
    void openingFillsTheFormAndSendsNothing()
    {
        Editor e;
        QCOMPARE(e.editor.pseudo(), QStringLiteral("Zoé_Martin"));
        QCOMPARE(e.editor.firstName(), QStringLiteral("Zoé"));
        QCOMPARE(e.editor.city(), QStringLiteral("Lyon"));
        QCOMPARE(e.editor.email(), QStringLiteral("zoe@example.org"));
        QCOMPARE(e.editor.birthText(), QStringLiteral("5 mars 2001"));
        QCOMPARE(e.editor.pseudoState(), State::unchanged);
        QVERIFY(!e.editor.hasChanges());
        // Longer than the check delay, so a check wrongly started by filling the form would have
        // been sent by now.
        e.h.clock.advance(1000);
        QTest::qWait(20);
        QVERIFY(e.h.server.requests.isEmpty());
    }

    void threeQuickLettersSendOneCheckAfterTheLast()
    {
        Editor e;
        e.answerAvailable("abc", true);
        for (const auto &text : {"a", "ab", "abc"}) {
            e.editor.setPseudo(text);
            QCOMPARE(e.editor.pseudoState(), State::checking);
            // Each letter comes 200 ms after the last, under the delay of 350, and restarts it.
            // Otherwise the check begun by "a" would fire while "ab" stands in the field.
            e.h.clock.advance(200);
        }
        QTest::qWait(20);
        QCOMPARE(e.checks(), 0);
        // 200 + 150 makes 350 ms since "abc" was typed, exactly the delay.
        e.h.clock.advance(150);
        QTRY_COMPARE(e.editor.pseudoState(), State::free);
        QCOMPARE(e.checks(), 1);
        QCOMPARE(e.h.server.requests.last().query, QStringLiteral("pseudo=abc"));
        QCOMPARE(e.editor.pseudoStatus(), QStringLiteral("Ce pseudo est disponible."));
    }

    void typingTheOwnPseudoBackCancelsTheCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as it is") << "Zoé_Martin";
        QTest::newRow("with spaces around") << "  Zoé_Martin \n";
        // The accent is a separate combining character here. The text differs in code points but
        // is the same pseudo, so both sides have to be normalised before they are compared.
        QTest::newRow("decomposed") << QString("Zoe\u0301_Martin");
    }
    void typingTheOwnPseudoBackCancelsTheCheck()
    {
        QFETCH(QString, typed);
        Editor e;
        // Starts a check that is still pending after 100 ms; typing the own pseudo back must
        // cancel it, not merely hide its result.
        e.editor.setPseudo("Zoé_Marti");
        e.h.clock.advance(100);
        e.editor.setPseudo(typed);
        QCOMPARE(e.editor.pseudoState(), State::unchanged);
        QCOMPARE(e.editor.pseudoStatus(), QString());
        e.h.clock.advance(1000);
        QTest::qWait(20);
        QCOMPARE(e.checks(), 0);
    }

    void aCaseOnlyChangeIsAChange()
    {
        Editor e;
        // The comparison with the own pseudo is case sensitive, so changing capitals needs a check
        // like a new name.
        e.editor.setPseudo("zoé_martin");
        QCOMPARE(e.editor.pseudoState(), State::checking);
    }

    void emptyAsksForAPseudoAtOnce()
    {
        Editor e;
        // Spaces alone count as empty, and that is reported without waiting for the delay.
        e.editor.setPseudo("   ");
        QCOMPARE(e.editor.pseudoState(), State::problem);
        QCOMPARE(e.editor.pseudoStatus(), QStringLiteral("Choisis un pseudo."));
        e.h.clock.advance(1000);
        QTest::qWait(20);
        QCOMPARE(e.checks(), 0);
    }

    void twoLettersGiveTheRuleWithoutARequest()
    {
        Editor e;
        e.editor.setPseudo("ab");
        // One millisecond short of the delay. The length rule waits as long as a request would, so
        // it does not flash up while the user is still typing.
        e.h.clock.advance(349);
        QCOMPARE(e.editor.pseudoState(), State::checking);
        e.h.clock.advance(1);
        QTRY_COMPARE(e.editor.pseudoState(), State::problem);
        QCOMPARE(e.editor.pseudoStatus(),
                 QStringLiteral("Le pseudo doit faire 3 à 20 caractères : lettres, chiffres, point ou tiret bas."));
        QCOMPARE(e.checks(), 0);
    }

    void answersOfTheServer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("free") << 200 << QByteArray(R"({"available":true})") << int(State::free)
                              << "Ce pseudo est disponible.";
        QTest::newRow("taken, no message") << 200 << QByteArray(R"({"available":false})") << int(State::problem)
                                           << "Pseudo indisponible.";
        QTest::newRow("taken, with message") << 200 << QByteArray(R"({"available":false,"message":"Déjà vu."})")
                                             << int(State::problem) << "Déjà vu.";
        // The server's "Panne." is not shown: its message is used when it answers that a pseudo is
        // taken, while a failed check gets the form's own text.
        QTest::newRow("server error") << 500 << QByteArray(R"({"error":"x","message":"Panne."})")
                                      << int(State::problem) << "Impossible de vérifier. Réessaie.";
    }
    void answersOfTheServer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, state);
        QFETCH(QString, text);
        Editor e;
        e.h.reply("GET pseudo/available?pseudo=lina", body, status);
        e.editor.setPseudo("lina");
        e.h.clock.advance(350);
        QTRY_COMPARE(int(e.editor.pseudoState()), state);
        QCOMPARE(e.editor.pseudoStatus(), text);
    }

    void aStaleAnswerIsDropped()
    {
        Editor e;
        e.h.server.holdNext();
        e.editor.setPseudo("lina");
        e.h.clock.advance(350);
        // Makes sure the request has reached the server before the field changes; otherwise the
        // check would just be cancelled and no stale answer would exist.
        QTRY_VERIFY(e.h.server.holding());
        e.editor.setPseudo("  ");
        e.h.server.answerHeld(200, R"({"available":true})");
        // Gives the late answer time to arrive. If it were accepted, the state would turn to free
        // although the field is blank.
        QTest::qWait(50);
        QCOMPARE(e.editor.pseudoState(), State::problem);
        QCOMPARE(e.editor.pseudoStatus(), QStringLiteral("Choisis un pseudo."));
    }

    void aCheckingPseudoIsNoChangeUntilFree()
    {
        Editor e;
        e.answerAvailable("lina", true);
        e.editor.setPseudo("lina");
        // The field already differs from the account, but an unconfirmed pseudo does not count as
        // a change on its own.
        QVERIFY(!e.editor.hasChanges());
        e.h.clock.advance(350);
        QTRY_VERIFY(e.editor.hasChanges());
    }

    void detailsCountAsChangesUntilTypedBack()
    {
        Editor e;
        e.editor.setPhone("0600000000");
        QVERIFY(e.editor.hasChanges());
        e.editor.setPhone("");
        QVERIFY(!e.editor.hasChanges());
        // Details are compared as typed, so a trailing space is a change here, unlike in the
        // pseudo, which is trimmed.
        e.editor.setCity("Lyon ");
        QVERIFY(e.editor.hasChanges());
    }

    void savingAFreePseudoSendsPseudoThenProfile()
    {
        Editor e;
        e.typeFree("lina");
        QJsonObject renamed = ProfileHarness::accountJson("lina");
        e.h.reply("PATCH me/pseudo", ProfileHarness::accountReply(renamed));
        e.h.reply("PATCH me/profile", ProfileHarness::accountReply(renamed));
        e.editor.save();
        // save() returns with the work still under way; the replies arrive once the event loop
        // runs.
        QVERIFY(e.editor.saving());
        QTRY_VERIFY(!e.editor.saving());
        QStringList order;
        for (const auto &r : e.h.server.requests)
            order.append(r.method + " " + r.path);
        // The free check comes from typeFree(). The pseudo goes before the profile, so a refusal
        // can stop the save before the details are sent.
        QCOMPARE(order, (QStringList{"GET /pseudo/available", "PATCH /me/pseudo", "PATCH /me/profile"}));
        QCOMPARE(QJsonDocument::fromJson(e.h.server.requests.at(1).body).object().value("pseudo").toString(),
                 QStringLiteral("lina"));
        QCOMPARE(e.h.store->toast(), std::optional<QString>(QStringLiteral("Profil mis à jour.")));
        // The account now carries the new name, so the same text in the field is the own pseudo
        // again.
        QCOMPARE(e.editor.pseudoState(), State::unchanged);
        QCOMPARE(e.editor.pseudo(), QStringLiteral("lina"));
        QVERIFY(!e.editor.hasChanges());
        QCOMPARE(e.h.hapticsDriver.feedbacks, QList<Feedback>{Feedback::notificationSuccess});
        QCOMPARE(e.editor.error(), QString());
    }

    void theFormShowsWhatTheServerKept()
    {
        Editor e;
        QJsonObject normalised = ProfileHarness::accountJson();
        // The reply differs from what is typed below, which shows whether the form keeps its own
        // text or takes the server's.
        normalised.insert("phone", "06 00 00 00 00");
        e.h.reply("PATCH me/profile", ProfileHarness::accountReply(normalised));
        e.editor.setPhone("0600000000");
        e.editor.save();
        QTRY_VERIFY(!e.editor.saving());
        QCOMPARE(e.editor.phone(), QStringLiteral("06 00 00 00 00"));
        const auto sent = QJsonDocument::fromJson(e.h.requestsFor("PATCH", "me/profile").first().body).object();
        QCOMPARE(sent.value("phone").toString(), QStringLiteral("0600000000"));
        // Fields that were not touched are sent along with the changed one.
        QCOMPARE(sent.value("firstName").toString(), QStringLiteral("Zoé"));
    }

    void aTakenPseudoShowsBothTexts()
    {
        Editor e;
        e.typeFree("lina");
        // The pseudo was free when checked but is refused at the save, as happens when somebody
        // else takes it in between.
        e.h.reply("PATCH me/pseudo", QByteArray(R"({"error":"pseudoTaken","message":"Ce pseudo est déjà utilisé."})"),
                  409);
        e.editor.save();
        QTRY_VERIFY(!e.editor.saving());
        // The error carries the server's message, while the line at the pseudo below has a fixed
        // text of its own.
        QCOMPARE(e.editor.error(), QStringLiteral("Ce pseudo est déjà utilisé."));
        QCOMPARE(e.editor.pseudoState(), State::problem);
        QCOMPARE(e.editor.pseudoStatus(), QStringLiteral("Ce pseudo est déjà pris."));
        QCOMPARE(e.editor.pseudo(), QStringLiteral("lina"));
        // The refused pseudo ends the save, so the account is not left half updated.
        QCOMPARE(e.h.requestsFor("PATCH", "me/profile").size(), 0);
        QCOMPARE(e.h.hapticsDriver.feedbacks, QList<Feedback>{Feedback::notificationError});
    }

    void twoTapsSaveOnce()
    {
        Editor e;
        e.h.reply("PATCH me/profile", ProfileHarness::accountReply(ProfileHarness::accountJson()));
        e.editor.setCountry("France");
        e.editor.save();
        // Comes while the first save is still running and must be ignored, not queued.
        e.editor.save();
        QTRY_VERIFY(!e.editor.saving());
        // A second request could arrive after the first has finished, so the count is taken a
        // little later.
        QTest::qWait(30);
        QCOMPARE(e.h.requestsFor("PATCH", "me/profile").size(), 1);
    }

    // While a changed pseudo is not confirmed free, a save stops before any
    // request: the pseudo row already says why, so nothing else is shown.
    void anUnconfirmedPseudoStopsTheSave_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("wait");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("statusLine");
        QTest::newRow("taken") << 200 << QByteArray(R"({"available":false})") << PersonalInfoEditor::checkDelayMs
                               << int(State::problem) << "Pseudo indisponible.";
        QTest::newRow("check failed") << 500 << QByteArray(R"({"error":"x","message":"Panne."})")
                                      << PersonalInfoEditor::checkDelayMs << int(State::problem)
                                      << "Impossible de vérifier. Réessaie.";
        // With no time passed the check has not been sent, so the prepared reply stays unused and
        // the status line is empty.
        QTest::newRow("still checking") << 200 << QByteArray(R"({"available":true})") << qint64(0)
                                        << int(State::checking) << "";
    }
    void anUnconfirmedPseudoStopsTheSave()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(qint64, wait);
        QFETCH(int, state);
        QFETCH(QString, statusLine);
        Editor e;
        e.h.reply("GET pseudo/available?pseudo=lina", body, status);
        // Prepared so that a save that wrongly went ahead would succeed and show up in the request
        // count, the toast and the haptics.
        e.h.reply("PATCH me/profile", ProfileHarness::accountReply(ProfileHarness::accountJson()));
        e.editor.setPseudo("lina");
        e.h.clock.advance(wait);
        QTRY_COMPARE(int(e.editor.pseudoState()), state);
        // A real change besides the pseudo, so the save is stopped by the pseudo and not for want
        // of something to send.
        e.editor.setCountry("France");
        QVERIFY(e.editor.hasChanges());
        // The number differs by row: a check has been sent in the first two and none in the last,
        // so the test compares with this count instead of a fixed one.
        const auto before = e.h.server.requests.size();
        e.editor.save();
        QVERIFY(!e.editor.saving());
        QTest::qWait(50);
        QCOMPARE(e.h.server.requests.size(), before);
        QCOMPARE(e.editor.error(), QString());
        QVERIFY(!e.h.store->toast());
        QVERIFY(e.h.hapticsDriver.feedbacks.isEmpty());
        QCOMPARE(int(e.editor.pseudoState()), state);
        QCOMPARE(e.editor.pseudoStatus(), statusLine);
        QCOMPARE(e.editor.pseudo(), QStringLiteral("lina"));
        QCOMPARE(e.editor.country(), QStringLiteral("France"));
        // Nothing typed is lost, so the user can correct the pseudo and save again.
        QVERIFY(e.editor.hasChanges());
    }

    void noAccountGivesEmptyTexts()
    {
        ProfileHarness h;
        // Signs out before load(), which the Editor fixture would not allow because it loads in
        // its constructor.
        h.auth->signOut();
        PersonalInfoEditor editor;
        editor.setServices(h.auth.get(), &h.clock, &h.haptics);
        editor.load();
        QCOMPARE(editor.email(), QString());
        QCOMPARE(editor.birthText(), QString());
        QCOMPARE(editor.pseudo(), QString());
        // Without an account the own pseudo is empty as well, so an empty field counts as
        // unchanged and does not ask for a pseudo.
        QCOMPARE(editor.pseudoState(), State::unchanged);
    }
};

static SuiteRegistration<TestPersonalInfo> registration;
#include "tst_personalinfo.moc"
