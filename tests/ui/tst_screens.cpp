/*
 * Drives the QML screens, from the welcome page through the e-mail forms to the hub and the whole
 * app, with simulated taps, keys, drags and wheel turns, then compares texts, keyboard focus,
 * geometry and model state. A test builds its ShellFixture before its ScreenTest, so the account
 * object, clock and recorders the page uses outlive the page. It then loads a QML file and reaches
 * items by object name. The fixture's gateway records the store calls and its driver the
 * feedbacks, while its clock moves only where a test advances it. Animations run in real time, so
 * their results are polled with QTRY macros or given a fixed wait.
 */
#include "ScreenTest.h"
#include "ShellFixture.h"
#include "TabWalk.h"
#include "shell/Universe.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// The keyboard ring of a control: the first under it in the visual tree.
QQuickItem *ringOf(QQuickItem *control)
{
    // A null control gives an empty list, so the search ends with null instead of a crash, and
    // callers can pass the result of a lookup straight in.
    for (auto *child : control ? control->childItems() : QList<QQuickItem *>()) {
        if (child->objectName() == QLatin1String("focusRing"))
            return child;
        // The search finishes one child's whole subtree before it looks at the next sibling, so a
        // ring nested in an earlier child wins over a ring that is a direct but later child.
        if (auto *ring = ringOf(child))
            return ring;
    }
    return nullptr;
}

// Reads the text property of a named item. A missing item yields a marker such as "<missing
// errorText>", so a QCOMPARE fails with the name in its message rather than on a null pointer. An
// item that has no text property reads as an empty string.
QString textOf(ScreenTest &screen, const QString &name)
{
    auto *item = screen.find<QQuickItem>(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// Follows authPage, its item, then that item's form, and gives null as soon as one link is absent.
// It stays null until a form is open, which is why tests poll it after a tap to learn that the
// form is there. Fetch it again after leaving a form instead of keeping the pointer.
QObject *formModel(ScreenTest &screen)
{
    auto *page = screen.find<QQuickItem>(QStringLiteral("authPage"));
    auto *form = page ? page->property("item").value<QObject *>() : nullptr;
    return form ? form->property("form").value<QObject *>() : nullptr;
}

// Loads the welcome page and opens the sign-up form, once it has settled.
bool openSignUp(ScreenTest &screen, QSize size = {393, 852})
{
    // The order matters: the page must load before its button can be tapped, and the form model
    // appears only after the tap. The first step to fail ends the chain. The result is a bool
    // because QVERIFY returns without a value and so can't be used here; callers wrap the call in
    // QVERIFY themselves.
    if (!screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}, size)
        || !screen.tap(QStringLiteral("createAccountButton"))
        || !QTest::qWaitFor([&] { return formModel(screen) != nullptr; }))
        return false;
    QTest::qWait(300);
    return true;
}

// Loads the hub for the fixture's signed-in account.
bool loadHub(ScreenTest &screen, ShellFixture &fx, bool revealed = true, QSize size = {393, 852})
{
    // The auth object goes in as a plain QObject pointer held in a QVariant. Callers set the user
    // on fx.auth before calling, so the hub is built with an account already present.
    return screen.load(QStringLiteral("shell/HubView.qml"),
                       {{QStringLiteral("revealed"), revealed},
                        {QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&fx.auth))}},
                       size);
}

} // namespace

// QtTest runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. The class has no fields: a fixture and a screen are built afresh
// for each test and each row, so no account, recorded call or clock position carries over. A
// failed QVERIFY or QCOMPARE returns from the slot at once, and the locals are then destroyed in
// reverse order.
class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once before the first test, so text without a family of its own is laid out in the
        // same font in all of them.
        QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    }

    void welcomePageRevealsItsBlocks()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), false}}));
        auto *legal = screen.find<QQuickItem>(QStringLiteral("legalNote"));
        QVERIFY(legal);
        QCOMPARE(legal->property("text").toString(),
                 QStringLiteral("En continuant, tu acceptes les Conditions d'utilisation et la Politique de "
                                "confidentialité d'VELMORRA."));
        // Hidden under the splash until revealed.
        QCOMPARE(legal->parentItem()->opacity(), 0.0);
        // Changing the property on the loaded root starts the fade, so the opacity is polled to
        // 1.0 afterwards, whereas the 0.0 before it is compared directly.
        screen.root()->setProperty("revealed", true);
        QTRY_COMPARE(legal->parentItem()->opacity(), 1.0);
        // Only the saved picture depends on this wait; nothing is compared after it.
        QTest::qWait(400);
        screen.savePng(QStringLiteral("welcome"));
    }

    void providerNoticeClearsAfterItsOwnTimer()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}));
        QVERIFY(screen.tap(QStringLiteral("appleButton")));
        QCOMPARE(textOf(screen, QStringLiteral("noticeText")),
                 QStringLiteral("Connexion Apple bientôt disponible. Utilise l'e-mail pour ce prototype."));
        QTest::qWait(600);
        screen.savePng(QStringLiteral("welcome-notice"));
        // The two advances add up to 2000 + 1400 = 3400 since the first tap but only 1400 since
        // the second. The banner being gone at that point therefore shows which tap's timer closed
        // it.
        fx.clock.advance(2000);
        QVERIFY(screen.tap(QStringLiteral("googleButton")));
        QCOMPARE(textOf(screen, QStringLiteral("noticeText")),
                 QStringLiteral("Connexion Google bientôt disponible. Utilise l'e-mail pour ce prototype."));
        // The first tap's timer clears the second notice too.
        fx.clock.advance(1400);
        auto *banner = screen.find<QQuickItem>(QStringLiteral("noticeBanner"));
        QCOMPARE(banner->property("showing").toBool(), false);
        // Tapping a provider button gives no feedback, unlike the sign-in link, which gives a
        // selection feedback.
        QVERIFY(fx.driver.feedbacks.isEmpty());
    }

    void signInShowsTheStoreErrorAndShakes()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}));
        QVERIFY(screen.tap(QStringLiteral("signInLink")));
        // Comparing the whole list, not just its last entry, also fails if the tap produced a
        // second feedback.
        QCOMPARE(fx.driver.feedbacks, QList<velmorra::Feedback>{velmorra::Feedback::selection});
        QTRY_VERIFY(formModel(screen));
        QTest::qWait(300);
        auto *submit = screen.find<QQuickItem>(QStringLiteral("submitButton"));
        // The submit button is dimmed to 0.45 while the form can't be sent. It goes to 1.0 once
        // both fields hold text, and that change is polled because it fades.
        QCOMPARE(submit->opacity(), 0.45);

        // The spaces around the name are deliberate: they make the recorded call below show
        // whether the form alters what was typed.
        QVERIFY(screen.typeInto(QStringLiteral("identifierField"), QStringLiteral("  lina ")));
        QVERIFY(screen.typeInto(QStringLiteral("passwordField"), QStringLiteral("mauvais")));
        QTRY_COMPARE(submit->opacity(), 1.0);
        // The gateway answers with this refusal, so it has to be set before the tap that submits.
        fx.gateway.next = QStringLiteral("Identifiant ou mot de passe incorrect.");
        QVERIFY(screen.tap(QStringLiteral("submitButton")));
        QTRY_COMPARE(textOf(screen, QStringLiteral("errorText")), QStringLiteral("Identifiant ou mot de passe incorrect."));
        // The record joins its parts with single spaces, so "  lina " comes out with three spaces
        // before the name and two after it. The identifier reaches the gateway exactly as typed,
        // and trimming it in the form would break this line.
        QCOMPARE(fx.gateway.calls, QStringList{QStringLiteral("signIn   lina  mauvais")});
        QCOMPARE(formModel(screen)->property("shakes").toInt(), 1);
        QCOMPARE(fx.driver.feedbacks.last(), velmorra::Feedback::notificationError);
        QTest::qWait(600);
        screen.savePng(QStringLiteral("sign-in-error"));
    }

    // The welcome page's buttons take the keyboard in turn with Tab, round
    // to the first, and back with Shift+Tab; the one that has it shows it.
    void tabGoesRoundTheWelcomeButtons()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}));
        QTest::qWait(600);
        // The four buttons in Tab order, then the first one again. Five Tabs thus prove the wrap
        // and leave the keyboard on appleButton, from where the first Shift+Tab must wrap
        // backwards to signInLink.
        const QStringList order{"appleButton", "googleButton", "createAccountButton", "signInLink", "appleButton"};
        for (const auto &name : order) {
            QTest::keyClick(&screen.view(), Qt::Key_Tab);
            QTRY_VERIFY2(screen.holdsKeyboard(name), qPrintable(name));
            // Holding the keyboard is not enough: visualFocus is what a control sets when the
            // focus came by key, and it is what the button's look depends on.
            QVERIFY(screen.find<QQuickItem>(name)->property("visualFocus").toBool());
        }
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the test sends that pair
        // rather than Key_Tab with Shift.
        QTest::keyClick(&screen.view(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("signInLink")));
        QTest::keyClick(&screen.view(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("createAccountButton")));
        QTest::qWait(200);
        screen.savePng(QStringLiteral("welcome-keyboard"));
    }

    // Return or Space presses the welcome button that has the keyboard.
    void welcomeKeysPressTheButtonThatHasTheKeyboard_data()
    {
        // The tabs column is the button's place in the Tab order, from 1 for appleButton to 4 for
        // signInLink. The mode column is the page expected afterwards: 0 for the welcome page, 1
        // for sign-in, 2 for sign-up. Only rows that stay at 0 have a notice to compare. Keys are
        // stored as int and cast back to Qt::Key when pressed.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("notice");
        QTest::newRow("Apple, Return") << 1 << int(Qt::Key_Return) << 0
            << QStringLiteral("Connexion Apple bientôt disponible. Utilise l'e-mail pour ce prototype.");
        QTest::newRow("Google, Space") << 2 << int(Qt::Key_Space) << 0
            << QStringLiteral("Connexion Google bientôt disponible. Utilise l'e-mail pour ce prototype.");
        QTest::newRow("create account, Return") << 3 << int(Qt::Key_Return) << 2 << QString();
        QTest::newRow("create account, Space") << 3 << int(Qt::Key_Space) << 2 << QString();
        QTest::newRow("sign in, Return") << 4 << int(Qt::Key_Return) << 1 << QString();
        QTest::newRow("sign in, Space") << 4 << int(Qt::Key_Space) << 1 << QString();
    }
    void welcomeKeysPressTheButtonThatHasTheKeyboard()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(int, mode);
        QFETCH(QString, notice);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}));
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(&screen.view(), Qt::Key_Tab);
        QTest::keyClick(&screen.view(), Qt::Key(key));
        auto *page = screen.find<QQuickItem>(QStringLiteral("authPage"));
        // For the provider rows the mode is 0 from the start, so this passes at once and proves
        // nothing by itself; the notice text below is what shows that the key reached the right
        // button.
        QTRY_COMPARE(page->property("mode").toInt(), mode);
        if (mode == 0)
            QCOMPARE(textOf(screen, QStringLiteral("noticeText")), notice);
    }

    // A form opens with its first field holding the keyboard: what is typed
    // at once goes there.
    void aFormOpensWithItsFirstFieldTakingTheKeys_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("field");
        QTest::newRow("sign-in") << QStringLiteral("signInLink") << QStringLiteral("identifierField");
        QTest::newRow("sign-up") << QStringLiteral("createAccountButton") << QStringLiteral("pseudoField");
    }
    void aFormOpensWithItsFirstFieldTakingTheKeys()
    {
        QFETCH(QString, opener);
        QFETCH(QString, field);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}));
        QVERIFY(screen.tap(opener));
        // Keys sent before the form exists would have no field to land in, so the test waits for
        // the model. It adds no settling time after that, because typing straight away is the very
        // thing being checked.
        QTRY_VERIFY(formModel(screen));
        screen.type(QStringLiteral("lina"));
        QCOMPARE(textOf(screen, field), QStringLiteral("lina"));
        QVERIFY(screen.holdsKeyboard(field));
        // Opened at the top of its page.
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("formScroller"))->property("contentY").toReal(), 0.0);
    }

    // Tab goes on from the last field to the submit button, which Return or
    // Space presses; no text field looks focused meanwhile.
    void tabReachesTheSubmitButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void tabReachesTheSubmitButton()
    {
        QFETCH(int, key);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}));
        QVERIFY(screen.tap(QStringLiteral("signInLink")));
        // Waiting for the field to hold the keyboard keeps the first typed letters from being lost
        // while the form is still opening.
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("identifierField")));
        screen.type(QStringLiteral("lina"));
        QTest::keyClick(&screen.view(), Qt::Key_Tab);
        screen.type(QStringLiteral("secret12"));
        QTest::keyClick(&screen.view(), Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("submitButton")));
        QVERIFY(screen.find<QQuickItem>(QStringLiteral("submitButton"))->property("visualFocus").toBool());
        // The form's focus value of 0 means that no text field is the active one, which must be
        // true while the button holds the keyboard.
        QCOMPARE(formModel(screen)->property("focus").toInt(), 0);
        // Checked before the key is pressed, so that the call found below can only come from that
        // key and not from one of the Tabs.
        QVERIFY(fx.gateway.calls.isEmpty());
        QTest::keyClick(&screen.view(), Qt::Key(key));
        QTRY_COMPARE(fx.gateway.calls, QStringList{QStringLiteral("signIn lina secret12")});
    }

    // Return in the password field sends the form; when the account store
    // refuses, that field has the keyboard again and typing goes on there.
    void aRefusalGivesTheKeyboardBackToTheFieldReturnWasPressedIn_data()
    {
        // Four Tabs on the welcome page reach signInLink and three reach createAccountButton. An
        // empty pseudo marks the sign-in row, which makes the test skip the pseudo and birth date
        // steps that only the sign-up form has.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("sign-in") << 4 << QString() << QStringLiteral("Identifiant ou mot de passe incorrect.");
        QTest::newRow("sign-up") << 3 << QStringLiteral("Lina") << QStringLiteral("Ce pseudo est déjà pris.");
    }
    void aRefusalGivesTheKeyboardBackToTheFieldReturnWasPressedIn()
    {
        QFETCH(int, tabs);
        QFETCH(QString, pseudo);
        QFETCH(QString, refusal);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}));
        const auto key = [&](Qt::Key k) { QTest::keyClick(&screen.view(), k); };
        for (int i = 0; i < tabs; ++i)
            key(Qt::Key_Tab);
        key(Qt::Key_Return);
        QTRY_VERIFY(formModel(screen));
        if (!pseudo.isEmpty()) {
            QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("pseudoField")));
            screen.type(pseudo);
            key(Qt::Key_Tab);
            QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("birthHeader")));
            key(Qt::Key_Return); // opens the wheel
            key(Qt::Key_Return); // commits its date
            // Nothing was turned between the two Returns, so the committed date is the one the
            // wheel starts on, 1 January 2000.
            QCOMPARE(textOf(screen, QStringLiteral("birthValue")), QStringLiteral("1 janvier 2000"));
            key(Qt::Key_Tab);
        }
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("identifierField")));
        screen.type(QStringLiteral("lina@exemple.fr"));
        key(Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("passwordField")));
        screen.type(QStringLiteral("mauvais1"));
        // Set just before the Return that sends the form. The same text must then show up as the
        // error.
        fx.gateway.next = refusal;
        key(Qt::Key_Return);

        QTRY_COMPARE(textOf(screen, QStringLiteral("errorText")), refusal);
        // One Return must send the form once; a second call would mean that both the field and the
        // button had handled the key.
        QCOMPARE(fx.gateway.calls.size(), 1);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("passwordField")));
        // The letter typed after the refusal must follow the old text, giving "mauvais1x". That
        // proves two things: the password was kept, and the field takes keys again with its cursor
        // at the end.
        screen.type(QStringLiteral("x"));
        QCOMPARE(textOf(screen, QStringLiteral("passwordField")), QStringLiteral("mauvais1x"));
    }

    // Tab and Shift+Tab walk the form's text fields in reading order, past
    // the hidden ones; a Tab from the last field goes on to the submit button.
    void tabMovesBetweenTheFormsFields_data()
    {
        // The fields are listed in the order Tab should visit them, and the texts are what
        // tabThrough must return after its walk, here "ax" and "b". A new form needs a row with
        // both lists.
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("sign-in") << QStringLiteral("signInLink")
                                 << QStringList{"identifierField", "passwordField"} << QStringList{"ax", "b"};
    }
    void tabMovesBetweenTheFormsFields()
    {
        QFETCH(QString, opener);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, texts);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}));
        QVERIFY(screen.tap(opener));
        QTRY_VERIFY(formModel(screen));
        QTest::qWait(300);
        QCOMPARE(tabThrough(screen, fields), texts);
        // The row's tag is part of the picture's name, as in "tab-sign-in", so rows don't
        // overwrite each other's picture.
        screen.savePng(QStringLiteral("tab-") + QLatin1String(QTest::currentDataTag()));
    }

    // Escape goes back as the form's back button does, to the welcome page.
    void escapeLeavesTheEmailForm_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("sign-in") << QStringLiteral("signInLink");
        QTest::newRow("sign-up") << QStringLiteral("createAccountButton");
    }
    void escapeLeavesTheEmailForm()
    {
        QFETCH(QString, opener);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}));
        QVERIFY(screen.tap(opener));
        QTRY_VERIFY(formModel(screen));
        // Sent as soon as the form model exists, without a settling wait, so Escape has to work
        // even while the form is still coming in.
        QTest::keyClick(&screen.view(), Qt::Key_Escape);
        auto *page = screen.find<QQuickItem>(QStringLiteral("authPage"));
        QTRY_COMPARE(page->property("mode").toInt(), 0); // Welcome
        // The mode changes first; waiting for the link as well makes sure that the welcome page's
        // content is really back.
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("signInLink")));
    }

    void signUpWithTheDatePicker()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(openSignUp(screen));
        QCOMPARE(textOf(screen, QStringLiteral("birthValue")), QStringLiteral("Choisir une date"));
        QVERIFY(screen.typeInto(QStringLiteral("pseudoField"), QStringLiteral("Lina")));
        QVERIFY(screen.tap(QStringLiteral("birthHeader")));
        auto *panel = screen.find<QQuickItem>(QStringLiteral("birthPanel"));
        QTRY_VERIFY(panel->isVisible());
        // Opening the picker takes the keyboard away from the pseudo field, so the form counts no
        // text field as active.
        QCOMPARE(formModel(screen)->property("focus").toInt(), 0);
        QTest::qWait(700);
        screen.savePng(QStringLiteral("sign-up-date-picker"));

        // Validating without turning a column still commits a date, the one the wheel opens on.
        // Until then the header shows its prompt, "Choisir une date".
        QVERIFY(screen.tap(QStringLiteral("validateBirthDate")));
        QCOMPARE(textOf(screen, QStringLiteral("birthValue")), QStringLiteral("1 janvier 2000"));
        QTRY_VERIFY(!panel->isVisible());
        QVERIFY(screen.typeInto(QStringLiteral("identifierField"), QStringLiteral("lina@exemple.fr")));
        QVERIFY(screen.typeInto(QStringLiteral("passwordField"), QStringLiteral("secret123")));
        // The keyboard is still in the password field after typing, so Return there sends the form
        // without a tap on the submit button.
        QTest::keyClick(&screen.view(), Qt::Key_Return);
        // The header shows the date in French words but the gateway gets it as year-month-day,
        // 2000-01-01. No refusal was set on the gateway, so the sign-up succeeds, and the user and
        // the success feedback follow.
        QTRY_COMPARE(fx.gateway.calls,
                     QStringList{QStringLiteral("signUp Lina 2000-01-01 lina@exemple.fr secret123")});
        QCOMPARE(fx.auth.user().toMap().value(QStringLiteral("pseudo")).toString(), QStringLiteral("Lina"));
        QCOMPARE(fx.driver.feedbacks.last(), velmorra::Feedback::notificationSuccess);
    }

    // A person on a keyboard alone creates an account: Tab goes through the
    // fields in the order they are shown, the birth date included; Return
    // opens its wheel, the arrows turn and change columns, Return commits.
    void aKeyboardAloneSignsUp()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(openSignUp(screen));
        QQuickWindow &window = screen.view();
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&window, k, modifiers); };
        auto *panel = screen.find<QQuickItem>(QStringLiteral("birthPanel"));
        // Both pointers are fetched once and used to the end, which works because the test never
        // leaves the form.
        auto *submit = screen.find<QQuickItem>(QStringLiteral("submitButton"));

        QVERIFY(screen.typeInto(QStringLiteral("pseudoField"), QStringLiteral("Lina")));
        key(Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("birthHeader")));
        QCOMPARE(formModel(screen)->property("focus").toInt(), 0);
        key(Qt::Key_Return);
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(screen.holdsKeyboard(QStringLiteral("dayWheel")));
        // The draft starts at 1 January 2000. Two Downs on the day give 3, Right and one Down give
        // February, Right and one Up give 1999, which makes 3 February 1999. Down moves to a later
        // value and Up to an earlier one.
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Right);
        QVERIFY(screen.holdsKeyboard(QStringLiteral("monthWheel")));
        key(Qt::Key_Down);
        key(Qt::Key_Right);
        QVERIFY(screen.holdsKeyboard(QStringLiteral("yearWheel")));
        key(Qt::Key_Up);
        QCOMPARE(formModel(screen)->property("birthDraft").toDate(), QDate(1999, 2, 3));
        QTest::qWait(700);
        screen.savePng(QStringLiteral("sign-up-keyboard-wheel"));
        key(Qt::Key_Return);
        QCOMPARE(textOf(screen, QStringLiteral("birthValue")), QStringLiteral("3 février 1999"));
        QTRY_VERIFY(!panel->isVisible());
        // Committing must give the keyboard back to the header. If it stayed in the closed panel,
        // the next Tab would not reach the identifier field.
        QVERIFY(screen.holdsKeyboard(QStringLiteral("birthHeader")));

        key(Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("identifierField")));
        screen.type(QStringLiteral("lina@exemple.fr"));
        key(Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("passwordField")));
        screen.type(QStringLiteral("secret123"));
        QVERIFY(submit->isEnabled());
        QTRY_COMPARE(submit->opacity(), 1.0);

        // Back the same way.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("identifierField")));
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("birthHeader")));
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("pseudoField")));
        // Three Tabs lead from the pseudo through the birth header and the identifier to the
        // password. The closed wheel's columns must not be stops on the way, or the count would
        // fall short.
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QTRY_VERIFY(screen.holdsKeyboard(QStringLiteral("passwordField")));
        key(Qt::Key_Return);
        QTRY_COMPARE(fx.gateway.calls,
                     QStringList{QStringLiteral("signUp Lina 1999-02-03 lina@exemple.fr secret123")});
    }

    // Escape in the open wheel drops what it shows and keeps the page; the
    // next Escape leaves the form.
    void escapeDropsTheWheelBeforeLeaving()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(openSignUp(screen));
        QVERIFY(screen.typeInto(QStringLiteral("pseudoField"), QStringLiteral("Lina")));
        QTest::keyClick(&screen.view(), Qt::Key_Tab);
        // Space opens the wheel here, where the other keyboard tests use Return.
        QTest::keyClick(&screen.view(), Qt::Key_Space);
        auto *panel = screen.find<QQuickItem>(QStringLiteral("birthPanel"));
        QTRY_VERIFY(panel->isVisible());
        QTest::keyClick(&screen.view(), Qt::Key_Down);
        QCOMPARE(formModel(screen)->property("birthDraft").toDate(), QDate(2000, 1, 2));

        QTest::keyClick(&screen.view(), Qt::Key_Escape);
        QTRY_VERIFY(!panel->isVisible());
        // The Down changed only the draft, to 2 January 2000. The header shows the committed date,
        // and there is none, so it still has its prompt.
        QCOMPARE(textOf(screen, QStringLiteral("birthValue")), QStringLiteral("Choisir une date"));
        auto *page = screen.find<QQuickItem>(QStringLiteral("authPage"));
        // The mode is already 2 before this point, so polling would pass at once. The pause gives
        // an Escape that also left the page time to show its effect.
        QTest::qWait(100);
        QCOMPARE(page->property("mode").toInt(), 2); // still the sign-up form
        QTest::keyClick(&screen.view(), Qt::Key_Escape);
        QTRY_COMPARE(page->property("mode").toInt(), 0);
    }

    // A click on a row the wheel shows away from its middle picks that row.
    void aClickOnAShownRowPicksIt_data()
    {
        // Each row starts from a draft of 1 January 2000 and changes one part of it. Novembre
        // stands two rows above janvier because the months run round, so picking it must give
        // month 11 and leave the day and the year alone.
        QTest::addColumn<QString>("wheel");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QDate>("draft");
        QTest::newRow("day") << QStringLiteral("dayWheel") << QStringLiteral("3") << QDate(2000, 1, 3);
        QTest::newRow("month, round the end") << QStringLiteral("monthWheel") << QStringLiteral("novembre")
                                              << QDate(2000, 11, 1);
        QTest::newRow("year") << QStringLiteral("yearWheel") << QStringLiteral("1999") << QDate(1999, 1, 1);
    }
    void aClickOnAShownRowPicksIt()
    {
        QFETCH(QString, wheel);
        QFETCH(QString, row);
        QFETCH(QDate, draft);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(openSignUp(screen));
        QVERIFY(screen.tap(QStringLiteral("birthHeader")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("birthPanel"))->isVisible());
        // Opening the picker scrolls the page. Positions taken while it still moves would be stale
        // by the time of the click, which would then land on another row.
        QTRY_VERIFY(!screen.find<QObject>(QStringLiteral("formScrollAnimation"))->property("running").toBool());
        QTest::qWait(500);

        auto *column = screen.find<QQuickItem>(wheel);
        QQuickItem *shown = nullptr;
        // A lambda can't call itself by its own name through auto, hence the std::function. The
        // walk keeps the first item with the wanted text that is visible and more than 0.1 opaque,
        // so a row faded out of sight is never chosen.
        const std::function<void(QQuickItem *)> look = [&](QQuickItem *from) {
            for (auto *child : from->childItems()) {
                if (!shown && child->isVisible() && child->opacity() > 0.1 && child->property("text").toString() == row)
                    shown = child;
                look(child);
            }
        };
        look(column);
        QVERIFY2(shown, qPrintable(row));
        const QPointF middle = column->mapToScene(QPointF(column->width() / 2, column->height() / 2));
        const QPointF at = shown->mapToScene(QPointF(shown->width() / 2, shown->height() / 2));
        // Guards the test itself: a row within 20 pixels of the middle would already be the
        // current one, and clicking it would prove nothing.
        QVERIFY(std::abs(at.y() - middle.y()) > 20);
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, at.toPoint());
        // The draft must be right immediately after the click, without waiting for the column to
        // finish turning.
        QCOMPARE(formModel(screen)->property("birthDraft").toDate(), draft);
        // The row turns to the middle.
        const auto rowY = [&] { return shown->mapToScene(QPointF(0, shown->height() / 2)).y(); };
        // The position is measured afresh at each poll because the row is moving. Landing within
        // one pixel of the column's middle counts as arrived.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(rowY() - middle.y()) < 1, 3000);
        // Once the column rests, the index it shows and the index it is given must agree;
        // otherwise it would look right while pointing at another row.
        QCOMPARE(column->property("currentIndex").toInt(), column->property("current").toInt());
        screen.savePng(QStringLiteral("sign-up-wheel-click-") + wheel);
    }

    // The rows that take clicks leave a drag to the column, which turns.
    void aDragTurnsAColumn()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(openSignUp(screen));
        QVERIFY(screen.tap(QStringLiteral("birthHeader")));
        QTRY_VERIFY(!screen.find<QObject>(QStringLiteral("formScrollAnimation"))->property("running").toBool());
        QTest::qWait(500);
        auto *column = screen.find<QQuickItem>(QStringLiteral("yearWheel"));
        QPointF at = column->mapToScene(QPointF(column->width() / 2, column->height() / 2));
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, at.toPoint());
        // Twelve moves of 6 pixels, 16 ms apart, pull the column down by 72 pixels. One jump of
        // that length would not pass through the small moves by which a view tells a drag from a
        // click.
        for (int i = 0; i < 12; ++i) {
            at.ry() += 6;
            QTest::mouseMove(&screen.view(), at.toPoint(), 16);
        }
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, at.toPoint(), 16);
        // Pulled down, the column brings earlier years to the middle.
        QTRY_VERIFY_WITH_TIMEOUT(formModel(screen)->property("birthDraft").toDate().year() < 2000, 3000);
    }

    // On a desktop the wheel over a column turns that column, a notch a step
    // and a touchpad's pixels a step per row, and leaves the page where it is.
    void mouseWheelTurnsTheDateColumnUnderIt()
    {
        ShellFixture fx;
        ScreenTest screen;
        // At 600 high the window is too short for the form with its picker open, which is what
        // makes the page scroll. In a taller window contentY could stay 0 and the check below
        // would fail.
        QVERIFY(openSignUp(screen, QSize(393, 600)));
        QVERIFY(screen.tap(QStringLiteral("birthHeader")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("birthPanel"))->isVisible());
        // Opening the picker scrolls the page to it; the page then rests away
        // from its top, so a wheel that reached it would move it.
        auto *settling = screen.find<QObject>(QStringLiteral("formScrollAnimation"));
        QTRY_VERIFY(!settling->property("running").toBool());
        auto *form = formModel(screen);
        auto *page = screen.find<QQuickItem>(QStringLiteral("formScroller"));
        const double pageY = page->property("contentY").toDouble();
        QVERIFY(pageY > 0);
        QCOMPARE(form->property("birthDraft").toDate(), QDate(2000, 1, 1));

        // An angle of 120 is one notch of an ordinary mouse wheel, and a negative value turns
        // towards the user, so the day goes from 1 to 2.
        screen.wheel(screen.find<QQuickItem>(QStringLiteral("dayWheel")), QPoint(0, -120));
        QCOMPARE(form->property("birthDraft").toDate(), QDate(2000, 1, 2));
        // Up from the first month turns round to the last.
        screen.wheel(screen.find<QQuickItem>(QStringLiteral("monthWheel")), QPoint(0, 120));
        QCOMPARE(form->property("birthDraft").toDate(), QDate(2000, 12, 2));
        auto *years = screen.find<QQuickItem>(QStringLiteral("yearWheel"));
        // A touchpad reports pixels and no angle. After two turns of 12 the sum is 24 and the year
        // must not have changed; the third makes 36 and moves it by one. The column therefore has
        // to keep the remainder between events, and a row's step lies above 24 and at most at 36.
        screen.wheel(years, {}, QPoint(0, -12));
        screen.wheel(years, {}, QPoint(0, -12));
        QCOMPARE(form->property("birthDraft").toDate(), QDate(2000, 12, 2));
        screen.wheel(years, {}, QPoint(0, -12));
        QCOMPARE(form->property("birthDraft").toDate(), QDate(2001, 12, 2));

        // Gives a page that had wrongly taken the wheel time to move before its position is
        // compared with the one noted earlier.
        QTest::qWait(400);
        QCOMPARE(page->property("contentY").toDouble(), pageY);
        // Index 0 of the year column is the earliest year, so a year's index is its distance from
        // that one.
        QCOMPARE(years->property("currentIndex").toInt(), 2001 - form->property("earliestYear").toInt());
    }

    void hubGreetsAndSizesItsBlocks()
    {
        ShellFixture fx;
        fx.auth.setUser(FixtureAuth::account(QStringLiteral("Lina")));
        ScreenTest screen;
        QVERIFY(loadHub(screen, fx, false));
        // The greeting is compared before the reveal: the text is set as soon as the hub is built,
        // and only its entrance waits.
        QCOMPARE(textOf(screen, QStringLiteral("greetingName")), QStringLiteral("Bonjour Lina"));
        screen.root()->setProperty("revealed", true);
        QTest::qWait(1300);
        // The height left after 328 of fixed parts is shared by rows of 1.25, 1.25, 1 and 0.75
        // units, 4.25 in all; the two tiles share the row of one unit. At 852 a unit is 524 /
        // 4.25, about 123.3, so the tall rows are about 154.1 and the short one about 92.5.
        const double unit = (852.0 - 328) / 4.25;
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("universe_tellura"))->height(), 1.25 * unit);
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("universe_sports"))->height(), unit);
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("universe_predict"))->height(), 0.75 * unit);
        screen.savePng(QStringLiteral("hub"));
    }

    // The page's fixed parts and its four blocks fill the window exactly until
    // the blocks reach their floor (at 600); below it the page scrolls.
    void hubPageFillsTheWindowAndScrollsOnlyBelowTheFloor_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("unit");
        QTest::addColumn<double>("pageHeight");
        // The first two rows follow the formula; the others sit on the floor of 64 a unit. The
        // floor is reached at 328 + 4.25 × 64 = 600, so a window of 599 still gets a page of 600
        // and has a single pixel to scroll. A change to the fixed parts or to a row's share means
        // working these numbers out again.
        QTest::newRow("759") << 759 << (759.0 - 328) / 4.25 << 759.0;
        QTest::newRow("852") << 852 << (852.0 - 328) / 4.25 << 852.0;
        QTest::newRow("600, at the floor") << 600 << 64.0 << 600.0;
        QTest::newRow("599, under the floor") << 599 << 64.0 << 600.0;
        QTest::newRow("393") << 393 << 64.0 << 600.0;
    }
    void hubPageFillsTheWindowAndScrollsOnlyBelowTheFloor()
    {
        QFETCH(int, height);
        QFETCH(double, unit);
        QFETCH(double, pageHeight);
        ShellFixture fx;
        fx.auth.setUser(FixtureAuth::account(QStringLiteral("Lina")));
        ScreenTest screen;
        QVERIFY(loadHub(screen, fx, true, QSize(393, height)));
        auto *scroller = screen.find<QQuickItem>(QStringLiteral("hubScroller"));
        QVERIFY(scroller);
        QCOMPARE(scroller->height(), double(height));
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("universe_games"))->height(), 1.25 * unit);
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("universe_casino"))->height(), unit);
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("universe_predict"))->height(), 0.75 * unit);

        QCOMPARE(scroller->property("contentHeight").toDouble(), pageHeight);
        // The footer's last piece ends above the page's bottom padding of 16.
        auto *logo = screen.find<QQuickItem>(QStringLiteral("solvaniLogo"));
        QVERIFY(logo);
        // The logo is measured inside the scroller's content rather than the window, so the result
        // is its place on the page even where the page is longer than the window. For a page of
        // 600 its lower edge may be at 584 at most.
        const auto *content = scroller->property("contentItem").value<QQuickItem *>();
        QVERIFY(logo->mapToItem(content, QPointF(0, logo->height())).y() <= pageHeight - 16);
        screen.savePng(QStringLiteral("hub-393x%1").arg(height));

        // Strictly greater: at exactly 600 the page fits and must not be draggable, while at 599
        // it must be.
        const bool scrolls = pageHeight > height;
        QCOMPARE(scroller->property("interactive").toBool(), scrolls);
        if (scrolls) {
            screen.wheel(scroller, QPoint(0, -120));
            QTRY_VERIFY(scroller->property("contentY").toDouble() > 0);
        }
    }

    // Each universe's picture is drawn as large as it shows, zoom included,
    // and no larger: it covers its card without being stretched.
    void hubPicturesAreDrawnAtTheSizeTheyShow_data()
    {
        // Zoomed is true for the rows, whose picture is enlarged by the universe's own rowZoom,
        // and false for the tiles, which show it at its plain size.
        QTest::addColumn<QString>("universe");
        QTest::addColumn<bool>("zoomed");
        QTest::newRow("tellura, row") << QStringLiteral("tellura") << true;
        QTest::newRow("games, mirrored row") << QStringLiteral("games") << true;
        QTest::newRow("sports, tile") << QStringLiteral("sports") << false;
        QTest::newRow("casino, tile") << QStringLiteral("casino") << false;
        QTest::newRow("predict, short row") << QStringLiteral("predict") << true;
    }
    void hubPicturesAreDrawnAtTheSizeTheyShow()
    {
        QFETCH(QString, universe);
        QFETCH(bool, zoomed);
        ShellFixture fx;
        fx.auth.setUser(FixtureAuth::account(QStringLiteral("Lina")));
        ScreenTest screen;
        QVERIFY(loadHub(screen, fx));
        auto *button = screen.find<QQuickItem>(QStringLiteral("universe_") + universe);
        QVERIFY(button);
        // Looked up under its own button rather than in the whole screen, so the picture measured
        // belongs to the universe of this row.
        auto *picture = button->findChild<QQuickItem *>(QStringLiteral("backdrop"));
        QVERIFY(picture);
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        // The result of fromRaw is dereferenced without a check, so the universe column may hold
        // only names that function knows.
        const double zoom = zoomed ? velmorra::Universes::info(*velmorra::Universes::fromRaw(universe)).rowZoom : 1.0;
        const double shownWidth = picture->width() * zoom;
        const double shownHeight = picture->height() * zoom;
        // An image's implicit size is that of the picture it loaded, while width and height are
        // the box it fills. Comparing the two shows whether the pixels are enough for the area.
        // The picture must be ready first, or its implicit size is not yet known.
        const double drawnWidth = picture->implicitWidth();
        const double drawnHeight = picture->implicitHeight();
        // Both sides must reach the size shown, with one pixel allowed for rounding; a smaller
        // picture would be stretched.
        QVERIFY2(drawnWidth >= shownWidth - 1 && drawnHeight >= shownHeight - 1,
                 qPrintable(QStringLiteral("%1x%2 drawn for %3x%4").arg(drawnWidth).arg(drawnHeight).arg(shownWidth).arg(shownHeight)));
        // A picture that covers its card may stick out on one side only, so the smaller excess
        // must be about zero. Shown at 400 by 200, one drawn at 400 by 260 passes with an excess
        // of 0, while 500 by 325 fails with 100.
        QVERIFY2(qMin(drawnWidth - shownWidth, drawnHeight - shownHeight) <= 1,
                 qPrintable(QStringLiteral("%1x%2 drawn for %3x%4").arg(drawnWidth).arg(drawnHeight).arg(shownWidth).arg(shownHeight)));
    }

    // It closes by its back button or by Escape.
    void placeholderUniverseOpensAndCloses_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("back button") << false;
        QTest::newRow("escape") << true;
    }
    void placeholderUniverseOpensAndCloses()
    {
        QFETCH(bool, byEscape);
        ShellFixture fx;
        fx.auth.setUser(FixtureAuth::account(QStringLiteral("Lina")));
        ScreenTest screen;
        QVERIFY(loadHub(screen, fx));
        QVERIFY(screen.tap(QStringLiteral("universe_casino")));
        QCOMPARE(fx.driver.feedbacks, QList<velmorra::Feedback>{velmorra::Feedback::impactSoft});
        QTRY_COMPARE(textOf(screen, QStringLiteral("placeholderText")), QStringLiteral("Cet univers aura sa propre app."));
        // Only the first six characters are compared, the length of "Casino", so the title may
        // carry more after the name.
        QCOMPARE(textOf(screen, QStringLiteral("universeTitle")).left(6), QStringLiteral("Casino"));
        // Under the universe that has come in whole the hub draws nothing;
        // it shows again as the universe leaves. The entrance runs on the
        // frames' clock, which a busy machine slows, so it is awaited.
        auto *hubPage = screen.find<QQuickItem>(QStringLiteral("hubScroller"));
        QTRY_VERIFY(!hubPage->isVisible());
        if (!byEscape)
            screen.savePng(QStringLiteral("universe-casino"));
        if (byEscape)
            QTest::keyClick(&screen.view(), Qt::Key_Escape);
        else
            QVERIFY(screen.tap(QStringLiteral("backToHub")));
        // The hub content jumps one screen width aside, then slides back.
        QCOMPARE(screen.root()->property("hubShift").toDouble(), 393.0);
        QTRY_VERIFY(hubPage->isVisible());
        // The placeholder must still exist while the hub slides back, since it is seen leaving. It
        // may go only afterwards, which is awaited below.
        QVERIFY(screen.find<QQuickItem>(QStringLiteral("placeholder")));
        QTRY_COMPARE(screen.root()->property("hubShift").toDouble(), 0.0);
        QTRY_VERIFY(!screen.find<QQuickItem>(QStringLiteral("placeholder")));
        QCOMPARE(screen.root()->property("selected").toString(), QString());
    }

    void gamesUniverseOpensAnEmptyShellWithAWayBack()
    {
        ShellFixture fx;
        fx.auth.setUser(FixtureAuth::account(QStringLiteral("Lina")));
        ScreenTest screen;
        QVERIFY(loadHub(screen, fx));
        QVERIFY(screen.tap(QStringLiteral("universe_games")));
        // The shell has to be found first, because the next line calls isVisible on the result of
        // the same lookup.
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("emptyGamesShell")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("emptyGamesShell"))->isVisible());
        QVERIFY(!screen.find<QQuickItem>(QStringLiteral("placeholder"))->isVisible());
    }

    // From the signed-in hub, Tab reaches the account chip and then each
    // universe in reading order, which shows the ring round it, and Return
    // or Space opens the one that has it.
    void keyboardOpensEachUniverseOfTheHub_data()
    {
        QTest::addColumn<QString>("universe");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        const QStringList universes{"tellura", "games", "sports", "casino", "predict"};
        // The first Tab goes to the account chip, so the universe at index i needs i + 2 Tabs: 2
        // for tellura and 6 for predict. The list has to be in the hub's reading order, or the
        // counts would point at the wrong buttons.
        for (int i = 0; i < universes.size(); ++i) {
            QTest::newRow(qPrintable(universes[i] + ", Return")) << universes[i] << i + 2 << int(Qt::Key_Return);
            QTest::newRow(qPrintable(universes[i] + ", Space")) << universes[i] << i + 2 << int(Qt::Key_Space);
        }
    }
    void keyboardOpensEachUniverseOfTheHub()
    {
        QFETCH(QString, universe);
        QFETCH(int, tabs);
        QFETCH(int, key);
        ShellFixture fx;
        fx.auth.setUser(FixtureAuth::account(QStringLiteral("Lina")));
        ScreenTest screen;
        QVERIFY(loadHub(screen, fx));
        QTest::keyClick(&screen.view(), Qt::Key_Tab);
        QVERIFY(screen.holdsKeyboard(QStringLiteral("accountChip")));
        // Starts at 1 because the Tab that reached the account chip has already been pressed.
        for (int i = 1; i < tabs; ++i)
            QTest::keyClick(&screen.view(), Qt::Key_Tab);
        const QString name = QStringLiteral("universe_") + universe;
        auto *button = screen.find<QQuickItem>(name);
        QVERIFY(screen.holdsKeyboard(name));
        auto *ring = ringOf(button);
        QVERIFY(ring);
        QVERIFY(ring->isVisible());
        QCOMPARE(ring->opacity(), 1.0);
        // The ring must be larger than the button both ways, so that it is drawn around it and not
        // over its picture.
        QVERIFY(ring->width() > button->width() && ring->height() > button->height());
        // Only the one that has the keyboard shows a ring.
        for (const auto *name : {"accountChip", "universe_tellura", "universe_games", "universe_sports",
                                 "universe_casino", "universe_predict"}) {
            auto *other = ringOf(screen.find<QQuickItem>(QLatin1String(name)));
            // Each of the six controls is checked: its ring is visible exactly when it is the one
            // found above. A ring left behind on an earlier stop would fail here.
            QCOMPARE(other->isVisible(), other == ring);
        }
        if (key == Qt::Key_Return && universe == QLatin1String("sports"))
            screen.savePng(QStringLiteral("hub-keyboard"));
        // Moving the keyboard onto a universe must not open it; selected stays empty until Return
        // or Space.
        QCOMPARE(screen.root()->property("selected").toString(), QString());

        QTest::keyClick(&screen.view(), Qt::Key(key));
        QTRY_COMPARE(screen.root()->property("selected").toString(), universe);
        QCOMPARE(fx.driver.feedbacks, QList<velmorra::Feedback>{velmorra::Feedback::impactSoft});
    }

    // Escape backs out of a universe opened by the keyboard, and the
    // keyboard is on its button again, with its ring, for the next one.
    void escapeGivesTheKeyboardBackToTheUniverseItLeaves()
    {
        ShellFixture fx;
        fx.auth.setUser(FixtureAuth::account(QStringLiteral("Lina")));
        ScreenTest screen;
        QVERIFY(loadHub(screen, fx));
        // Five Tabs pass the account chip, tellura, games and sports and stop on casino.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&screen.view(), Qt::Key_Tab);
        QVERIFY(screen.holdsKeyboard(QStringLiteral("universe_casino")));
        QTest::keyClick(&screen.view(), Qt::Key_Return);
        auto *hubPage = screen.find<QQuickItem>(QStringLiteral("hubScroller"));
        QTRY_VERIFY(!hubPage->isVisible());
        // What is pressed in the universe is not the hidden hub's.
        QTest::keyClick(&screen.view(), Qt::Key_Space);
        // The one feedback is from opening the universe. A second would mean that Space had
        // pressed the casino button on the hidden hub.
        QCOMPARE(fx.driver.feedbacks.size(), 1);
        QTest::keyClick(&screen.view(), Qt::Key_Escape);
        QTRY_COMPARE(screen.root()->property("selected").toString(), QString());
        QTRY_VERIFY(hubPage->isVisible());
        QVERIFY(screen.holdsKeyboard(QStringLiteral("universe_casino")));
        auto *button = screen.find<QQuickItem>(QStringLiteral("universe_casino"));
        QVERIFY(ringOf(button)->isVisible());
        // One more Tab shows that the walk goes on from casino and has not started again from the
        // account chip.
        QTest::keyClick(&screen.view(), Qt::Key_Tab);
        QVERIFY(screen.holdsKeyboard(QStringLiteral("universe_predict")));
    }

    void accountSheetShowsTheAccountAndSignsOut()
    {
        ShellFixture fx;
        auto account = FixtureAuth::account(QStringLiteral("Lina"));
        // The space before the first name is deliberate: the sheet must show "Lina Morel" without
        // it, so the name is trimmed when it is put together.
        account[QStringLiteral("firstName")] = QStringLiteral(" Lina");
        account[QStringLiteral("lastName")] = QStringLiteral("Morel");
        account[QStringLiteral("provider")] = QStringLiteral("google");
        account[QStringLiteral("isTest")] = true;
        // Set only once the map is complete, so the hub and the sheet see the whole account.
        fx.auth.setUser(account);
        ScreenTest screen;
        QVERIFY(loadHub(screen, fx));
        QVERIFY(screen.tap(QStringLiteral("accountChip")));
        // The sheet slides in on the frames' clock, which a busy machine slows.
        QTRY_VERIFY([&] {
            auto *sheet = screen.view().contentItem()->findChild<QObject *>(QStringLiteral("accountSheet"));
            return sheet && sheet->property("opened").toBool();
        }());
        auto *content = screen.view().contentItem()->findChild<QQuickItem *>(QStringLiteral("accountSheetContent"));
        QVERIFY(content);
        // Searches only inside the sheet's content. A missing item gives an empty string, which
        // then fails the comparison instead of crashing.
        const auto text = [&](const QString &name) {
            auto *item = content->findChild<QQuickItem *>(name);
            return item ? item->property("text").toString() : QString();
        };
        QCOMPARE(text(QStringLiteral("sheetPseudo")), QStringLiteral("Lina"));
        QCOMPARE(text(QStringLiteral("sheetFullName")), QStringLiteral("Lina Morel"));
        QCOMPARE(text(QStringLiteral("sheetProvider")), QStringLiteral("Connecté avec Google"));
        QVERIFY(content->findChild<QQuickItem *>(QStringLiteral("testBadge"))->isVisible());
        screen.savePng(QStringLiteral("account-sheet"));

        auto *signOut = content->findChild<QQuickItem *>(QStringLiteral("signOutButton"));
        // The button's centre is mapped to window coordinates, which is what mouseClick expects.
        // This is only right because the sheet has stopped sliding by now.
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {},
                          signOut->mapToScene(QPointF(signOut->width() / 2, signOut->height() / 2)).toPoint());
        QCOMPARE(fx.auth.signOuts, 1);
        QCOMPARE(fx.driver.feedbacks.last(), velmorra::Feedback::notificationWarning);
    }

    // The sheet exists only from the tap on the chip until it has slid away,
    // and opens again afterwards.
    void accountSheetIsBuiltOnlyWhileOpen()
    {
        ShellFixture fx;
        fx.auth.setUser(FixtureAuth::account(QStringLiteral("Lina")));
        ScreenTest screen;
        QVERIFY(loadHub(screen, fx));
        // Looks the sheet up anew at each call. The sheet is destroyed when it closes, so a
        // pointer kept from the first round would dangle in the second.
        const auto sheet = [&] { return screen.view().contentItem()->findChild<QObject *>(QStringLiteral("accountSheet")); };
        QVERIFY(!sheet());
        for (int round = 0; round < 2; ++round) {
            QVERIFY(screen.tap(QStringLiteral("accountChip")));
            QTRY_VERIFY(sheet());
            QTRY_VERIFY(sheet()->property("opened").toBool());
            auto *content = screen.view().contentItem()->findChild<QQuickItem *>(QStringLiteral("accountSheetContent"));
            QVERIFY(content);
            auto *close = content->findChild<QQuickItem *>(QStringLiteral("closeSheetButton"));
            QTest::mouseClick(&screen.view(), Qt::LeftButton, {},
                              close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
            QTRY_VERIFY(!sheet());
        }
        // Closing the sheet twice must not have signed the user out.
        QCOMPARE(fx.auth.signOuts, 0);
    }

    void appBuildsTheHubAndPlaysTheSplashAfterTheFirstFrame()
    {
        ShellFixture fx;
        fx.auth.setUser(FixtureAuth::account(QStringLiteral("Lina")));
        ScreenTest screen;
        auto &view = screen.view();
        // The view is filled by hand so that the state between loading and showing can be checked.
        // The initial properties must be set before the source, because setSource creates the root
        // object that takes them.
        view.setInitialProperties({{QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&fx.auth))}});
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/Main.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        // Not on screen yet: the splash alone, still waiting.
        auto *entry = screen.find<QObject>(QStringLiteral("appEntry"));
        QVERIFY(!screen.find<QQuickItem>(QStringLiteral("universe_tellura")));
        QVERIFY(!entry->property("revealed").toBool());

        view.show();
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("universe_tellura")));
        // Without an intro video the splash then ends at once, over the hub
        // already built, which plays its entrance.
        QTRY_VERIFY(entry->property("splashGone").toBool());
        // With a user present from the start the hub is revealed along with the splash's end, with
        // no need to advance the fixture's clock.
        QVERIFY(entry->property("hubRevealed").toBool());
    }

    void appGoesFromSplashThroughSignInToTheHubAndOut()
    {
        // No user is set on the fixture, so the app comes up on the welcome page instead of the
        // hub.
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("Main.qml"),
                            {{QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&fx.auth))}}));
        // Without an intro video the splash ends at once and reveals the page.
        auto *entry = screen.find<QObject>(QStringLiteral("appEntry"));
        QTRY_VERIFY(entry->property("splashGone").toBool());
        QVERIFY(entry->property("revealed").toBool());
        QVERIFY(screen.tap(QStringLiteral("signInLink")));
        QTRY_VERIFY(formModel(screen));
        QTest::qWait(300);
        QVERIFY(screen.typeInto(QStringLiteral("identifierField"), QStringLiteral("lina")));
        QVERIFY(screen.typeInto(QStringLiteral("passwordField"), QStringLiteral("secret123")));
        QVERIFY(screen.tap(QStringLiteral("submitButton")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("universe_tellura")));
        // After a sign-in the hub is built first and revealed a moment later on the fixture's
        // clock. It must still be waiting here, and advancing by 200 is enough to release it.
        QVERIFY(!entry->property("hubRevealed").toBool());
        fx.clock.advance(200);
        QVERIFY(entry->property("hubRevealed").toBool());
        QTRY_COMPARE(textOf(screen, QStringLiteral("greetingName")), QStringLiteral("Bonjour lina"));

        // Signing out on the auth object itself, not through the sheet, shows that the app follows
        // the account's state: the hub goes and the welcome buttons return.
        fx.auth.signOut();
        QTRY_VERIFY(!screen.find<QQuickItem>(QStringLiteral("universe_tellura")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("appleButton")));
    }
};

// Supplies main, which creates the application object and runs the slots. The moc file has to be
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
