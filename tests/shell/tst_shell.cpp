/*
 * Tests the shell's view models and helpers without a screen, a network or real time. Most cases
 * build a Services, which wires fake services into a ShellContext, then create the object under
 * test on that context, drive it, and move the test clock by hand. The fakes write down the calls
 * they receive, so a case checks both the object's state and what it asked of the outside. Pure
 * helpers such as sizing, easing, dates and video conversion are called directly, many through
 * data tables. As time moves only when a case advances the clock, delays can be checked to the
 * millisecond.
 */
#include "RecordingHapticsDriver.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/TestClock.h"
#include "shell/AccountGateway.h"
#include "shell/AppEntry.h"
#include "shell/AuthViewModel.h"
#include "shell/BirthDates.h"
#include "shell/EmailFormModel.h"
#include "shell/FadeStops.h"
#include "shell/HubSizing.h"
#include "shell/Initials.h"
#include "shell/IntroStream.h"
#include "shell/LiveActivityControl.h"
#include "shell/OrientationLock.h"
#include "shell/OrientationVeil.h"
#include "shell/ShellContext.h"
#include "shell/SplashTimeline.h"
#include "shell/SpringCurve.h"
#include "shell/SymbolMap.h"
#include "shell/Universe.h"
#include "media/VideoFrameImage.h"
#include "shell/VideoFrameView.h"
#include "shell/WheelSteps.h"

#include <QGuiApplication>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>

using namespace velmorra;
using Field = EmailFormModel::Field;
using Kind = EmailFormModel::Kind;

namespace {

// A gateway whose answer arrives when the test clock says so.
class SlowGateway : public AccountGateway {
public:
    explicit SlowGateway(Clock &clock) : m_clock(clock) {}
    // Left at its default this counts as success; assigning a text makes the submission fail with
    // that text.
    Outcome answer;
    int delayMs = 100;
    QStringList calls;

    // The call is recorded before the first suspension, so a test can inspect `calls` right after
    // submitting. The answer is read only after the sleep, when the test advances the clock by
    // `delayMs`.
    QCoro::Task<Outcome> signIn(QString identifier, QString password) override
    {
        calls.append(identifier + QLatin1Char('|') + password);
        co_await m_clock.sleep(delayMs);
        co_return answer;
    }
    QCoro::Task<Outcome> signUp(QString pseudo, std::optional<QDate> birth, QString email, QString password) override
    {
        calls.append(pseudo + QLatin1Char('|') + (birth ? birth->toString(Qt::ISODate) : QString()) + QLatin1Char('|')
                     + email + QLatin1Char('|') + password);
        co_await m_clock.sleep(delayMs);
        co_return answer;
    }

private:
    // Held by reference, so the clock has to outlive the gateway and any sign-in still sleeping on
    // it.
    Clock &m_clock;
};

// Keeps the three calls in order and by name, so a test can tell `stop` from `stopAndWait` and
// notice a call too many.
class RecordingLive : public LiveActivityControl {
public:
    QStringList calls;
    void start() override { calls.append(QStringLiteral("start")); }
    void stop() override { calls.append(QStringLiteral("stop")); }
    void stopAndWait() override { calls.append(QStringLiteral("stopAndWait")); }
};

// With `turns` false the device accepts the request but never reports the new orientation, which
// drives the caller into its timeout.
class FakeDevice : public OrientationPlatform {
public:
    bool landscape = false;
    bool turns = true;
    QList<bool> requests;
    void requestRotation(bool toLandscape) override
    {
        requests.append(toLandscape);
        if (turns)
            landscape = toLandscape;
    }
    bool isLandscape() const override { return landscape; }
};

// `start` returns without suspending, so the splash learns its play time inside its own `start`.
// An empty `playTime` means there is no video to show.
class FakeIntro : public IntroSource {
public:
    std::optional<double> playTime;
    int stops = 0;
    QCoro::Task<std::optional<double>> start() override { co_return playTime; }
    void stop() override { ++stops; }
    double aspect() const override { return 16.0 / 9.0; }
};

// Stores the position each playback starts from; an empty list means silence.
class RecordingSound : public SoundPlayer {
public:
    QList<double> plays;
    void play(double from) override { plays.append(from); }
};

// Members are built in the order written: `haptics` needs `defaults` and `driver`, and `gateway`
// needs `clock`, so those must stay above them. The context holds plain pointers to its sibling
// members, so a copied Services would still point into the one it was copied from. Tests declare
// it before the object under test, which is therefore destroyed first.
struct Services {
    TestClock clock;
    Defaults defaults;
    RecordingHapticsDriver driver;
    Haptics haptics{defaults, driver};
    SlowGateway gateway{clock};
    RecordingLive live;
    OrientationVeil veil;
    RecordingSound sound;
    ShellContext context;

    Services()
    {
        // Fixes "today" at 12 December 2026, which the birth date range depends on: the "after
        // today" row expects exactly this day.
        clock.setCurrentDateTime(QDateTime(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC));
        context.clock = &clock;
        context.defaults = &defaults;
        context.haptics = &haptics;
        context.accounts = &gateway;
        context.liveActivity = &live;
        context.veil = &veil;
        context.sound = &sound;
    }
};

// A frame of `format` (of even size) whose pixel (x, y) has the luma
// `luma(x, y)` and whose 2x2 block (x/2, y/2) has the chroma `chroma(x/2, y/2)`.
template<typename Luma, typename Chroma>
QVideoFrame yuvFrame(QVideoFrameFormat::PixelFormat pixelFormat, QSize size, Luma luma, Chroma chroma,
                     QVideoFrameFormat::ColorSpace space = QVideoFrameFormat::ColorSpace_BT601,
                     QVideoFrameFormat::ColorRange range = QVideoFrameFormat::ColorRange_Video)
{
    // The colour space and range belong to the format, so they are set before the frame is created
    // from it.
    QVideoFrameFormat format(size, pixelFormat);
    format.setColorSpace(space);
    format.setColorRange(range);
    QVideoFrame frame(format);
    // A frame that cannot be mapped comes back invalid, and callers notice through `isValid` or
    // the size of the converted image.
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    // Rows are found through `bytesPerLine`, as a plane may pad each row beyond the visible width.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            frame.bits(0)[y * frame.bytesPerLine(0) + x] = uchar(luma(x, y));
    // YV12 and NV21 store V ahead of U; YUV420P and NV12 store U first. Swapping here lets
    // `chroma` return (u, v) for each layout.
    const bool swapped = pixelFormat == QVideoFrameFormat::Format_YV12 || pixelFormat == QVideoFrameFormat::Format_NV21;
    // The NV formats keep both chroma values side by side in plane 1, while the other two use
    // planes 1 and 2.
    const bool interleaved = pixelFormat == QVideoFrameFormat::Format_NV12 || pixelFormat == QVideoFrameFormat::Format_NV21;
    // Chroma has half the size both ways: a 16x10 frame has 8x5 blocks. An odd size would leave
    // its last column or row without chroma, hence the need for even sizes.
    for (int y = 0; y < size.height() / 2; ++y) {
        for (int x = 0; x < size.width() / 2; ++x) {
            const auto [u, v] = chroma(x, y);
            const uchar first = uchar(swapped ? v : u), second = uchar(swapped ? u : v);
            if (interleaved) {
                // Each block takes two bytes here, so block x starts at byte 2 * x: block 3 fills
                // bytes 6 and 7 of its row.
                frame.bits(1)[y * frame.bytesPerLine(1) + 2 * x] = first;
                frame.bits(1)[y * frame.bytesPerLine(1) + 2 * x + 1] = second;
            } else {
                frame.bits(1)[y * frame.bytesPerLine(1) + x] = first;
                frame.bits(2)[y * frame.bytesPerLine(2) + x] = second;
            }
        }
    }
    // Ends the write mapping so that the conversions can map the frame for reading.
    frame.unmap();
    return frame;
}

// Returns the largest difference in red, green or blue at any pixel, or 0 for equal images; alpha
// is ignored. It walks the size of `a`, so `b` must be at least as large, which the caller checks
// first.
int largestChannelGap(const QImage &a, const QImage &b)
{
    int gap = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            gap = std::max({gap, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                            std::abs(qBlue(p) - qBlue(q))});
        }
    return gap;
}

} // namespace

// QTest runs each private slot as a test and fills its table from the slot of the same name ending
// in `_data`. The cases share no state, so they can run alone or in any order. As the class has
// Q_OBJECT and lives in a .cpp file, the moc output is included at the end.
class TestShellLogic : public QObject {
    Q_OBJECT
private slots:
    // Provider notice

    void noticeTextNamesTheProvider_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("text");
        QTest::newRow("apple") << "apple" << "Connexion Apple bientôt disponible. Utilise l'e-mail pour ce prototype.";
        QTest::newRow("google") << "google" << "Connexion Google bientôt disponible. Utilise l'e-mail pour ce prototype.";
        // The id "email" is shown as "e-mail", so the provider's name is looked up rather than
        // made by capitalising the id.
        QTest::newRow("email") << "email" << "Connexion e-mail bientôt disponible. Utilise l'e-mail pour ce prototype.";
    }
    void noticeTextNamesTheProvider()
    {
        QFETCH(QString, provider);
        QFETCH(QString, text);
        Services s;
        AuthViewModel model(&s.context);
        model.showProviderNotice(provider);
        QCOMPARE(model.notice(), text);
    }

    // Pins the notice's life at 3400 ms and the rule that a new notice does not cancel the timer
    // of the one before.
    void noticeLastsItsTimeAndEveryTimerClearsIt()
    {
        Services s;
        AuthViewModel model(&s.context);
        model.showProviderNotice(QStringLiteral("apple"));
        // One millisecond short of the limit the notice must still stand; the next one removes it.
        s.clock.advance(3399);
        QVERIFY(!model.notice().isEmpty());
        s.clock.advance(1);
        QVERIFY(model.notice().isEmpty());

        model.showProviderNotice(QStringLiteral("apple"));
        s.clock.advance(2000);
        model.showProviderNotice(QStringLiteral("google"));
        // 2000 + 1400 = 3400 ms completes the first timer, while the second still has 2000 ms to
        // run.
        s.clock.advance(1400);
        // The first tap's timer clears the newer notice after 1.4 s.
        QVERIFY(model.notice().isEmpty());
        // Notices make no haptic feedback, neither when shown nor when cleared.
        QVERIFY(s.driver.feedbacks.isEmpty());
    }

    // The mode must change in both halves; only the feedback depends on the setting.
    void modeChangesPlayASelectionUnlessHapticsAreOff()
    {
        Services s;
        AuthViewModel model(&s.context);
        model.go(AuthViewModel::Mode::SignIn);
        QCOMPARE(model.mode(), AuthViewModel::Mode::SignIn);
        QCOMPARE(s.driver.feedbacks, QList<Feedback>{Feedback::selection});
        // Changed while the model is alive, so the setting has to be read when feedback is played,
        // not once at construction.
        s.defaults.setValue(QStringLiteral("settings.haptics"), false);
        model.go(AuthViewModel::Mode::Welcome);
        QCOMPARE(model.mode(), AuthViewModel::Mode::Welcome);
        // Still the single selection from the first change.
        QCOMPARE(s.driver.feedbacks.size(), 1);
    }

    // E-mail form

    void canSubmitNeedsTheRequiredFields_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("birth");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("expected");
        const int in = int(Kind::SignIn);
        const int up = int(Kind::SignUp);
        // Sign-in needs no pseudo or birth date, so both are left out in its rows.
        QTest::newRow("sign-in filled") << in << "" << false << "lina" << "x" << true;
        QTest::newRow("identifier of spaces and tabs") << in << "" << false << " \t " << "x" << false;
        // The blank check strips spaces, tabs and no-break spaces, but a line break counts as
        // content.
        QTest::newRow("identifier of a line break counts") << in << "" << false << "\n" << "x" << true;
        QTest::newRow("no-break space is a space") << in << "" << false << "\u00a0" << "x" << false;
        // The password is not trimmed: it only has to be non-empty, since spaces may belong to it.
        QTest::newRow("password of spaces counts") << in << "" << false << "lina" << "   " << true;
        QTest::newRow("empty password") << in << "" << false << "lina" << "" << false;
        QTest::newRow("sign-up filled") << up << "Lina" << true << "l@x.fr" << "secret12" << true;
        // Each remaining sign-up row spoils one field of the filled row above, so a failure points
        // to that field.
        QTest::newRow("sign-up without a date") << up << "Lina" << false << "l@x.fr" << "secret12" << false;
        QTest::newRow("sign-up pseudo of spaces") << up << "  " << true << "l@x.fr" << "secret12" << false;
    }
    void canSubmitNeedsTheRequiredFields()
    {
        QFETCH(int, kind);
        QFETCH(QString, pseudo);
        QFETCH(bool, birth);
        QFETCH(QString, identifier);
        QFETCH(QString, password);
        QFETCH(bool, expected);
        Services s;
        EmailFormModel form(&s.context, Kind(kind));
        form.setPseudo(pseudo);
        form.setIdentifier(identifier);
        form.setPassword(password);
        // A date is set by the user's own route: opening the picker loads the default draft and
        // validating commits it. Without the second call the form would still have no date.
        if (birth) {
            form.toggleBirthPicker();
            form.validateBirthDate();
        }
        QCOMPARE(form.canSubmit(), expected);
    }

    void focusMovesAlongTheKindsOrder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("canMove");
        QTest::addColumn<int>("to");
        // The orders these rows describe are identifier, password for sign-in and pseudo,
        // identifier, password for sign-up. Moving stops at both ends instead of wrapping round.
        const int in = int(Kind::SignIn);
        const int up = int(Kind::SignUp);
        QTest::newRow("sign-in up from identifier") << in << int(Field::Identifier) << -1 << false << int(Field::Identifier);
        QTest::newRow("sign-in down from identifier") << in << int(Field::Identifier) << 1 << true << int(Field::Password);
        QTest::newRow("sign-in down from password") << in << int(Field::Password) << 1 << false << int(Field::Password);
        // With no focus, or a focus outside the order as in the next row, there is no place to
        // step from, so the move is refused.
        QTest::newRow("no focus") << in << int(Field::None) << 1 << false << int(Field::None);
        QTest::newRow("pseudo is not in the sign-in order") << in << int(Field::Pseudo) << 1 << false << int(Field::Pseudo);
        QTest::newRow("sign-up down from pseudo") << up << int(Field::Pseudo) << 1 << true << int(Field::Identifier);
        QTest::newRow("sign-up up from identifier") << up << int(Field::Identifier) << -1 << true << int(Field::Pseudo);
        QTest::newRow("sign-up up from pseudo") << up << int(Field::Pseudo) << -1 << false << int(Field::Pseudo);
    }
    // Asks `canMove` first, then moves regardless of the answer, so `move` itself has to leave the
    // focus alone when the step is not possible.
    void focusMovesAlongTheKindsOrder()
    {
        QFETCH(int, kind);
        QFETCH(int, from);
        QFETCH(int, step);
        QFETCH(bool, canMove);
        QFETCH(int, to);
        Services s;
        EmailFormModel form(&s.context, Kind(kind));
        form.setFocus(Field(from));
        QCOMPARE(form.canMove(step), canMove);
        form.move(step);
        QCOMPARE(int(form.focus()), to);
    }

    // Return goes to the next field, and from the password it submits, provided that the form is
    // complete.
    void returnKeyMovesOnAndSubmitsFromTheLastField()
    {
        Services s;
        EmailFormModel form(&s.context, Kind::SignUp);
        // No focus was set before this, so the step starts from the field passed in, not from the
        // current focus.
        form.returnPressed(Field::Pseudo);
        QCOMPARE(form.focus(), Field::Identifier);
        form.returnPressed(Field::Identifier);
        QCOMPARE(form.focus(), Field::Password);
        form.setPseudo(QStringLiteral("Lina"));
        form.setIdentifier(QStringLiteral("lina@exemple.fr"));
        form.setPassword(QStringLiteral("secret12"));
        // All the text is filled in here, so the missing birth date alone holds the submission
        // back.
        form.returnPressed(Field::Password);
        QVERIFY(!form.isLoading()); // no birth date yet: nothing sent
        form.toggleBirthPicker();
        form.validateBirthDate();
        form.returnPressed(Field::Password);
        // The gateway sleeps until the clock moves, so the form stays busy for the checks below.
        QVERIFY(form.isLoading());
        // Sending takes the focus out of the fields.
        QCOMPARE(form.focus(), Field::None);
        // A single entry also shows that the earlier, incomplete attempt never reached the
        // gateway. The date is the untouched default draft.
        QCOMPARE(s.gateway.calls, QStringList{QStringLiteral("Lina|2000-01-01|lina@exemple.fr|secret12")});
    }

    // Focus and picker exclude each other: opening the picker clears the focus, and focusing a
    // field closes the picker.
    void focusingAFieldClosesThePickerAndScrollsToIt()
    {
        Services s;
        EmailFormModel form(&s.context, Kind::SignUp);
        // Connected before the first focus change, as a spy sees only signals emitted after it is
        // created.
        QSignalSpy scrolls(&form, &EmailFormModel::scrollRequested);
        form.setFocus(Field::Pseudo);
        form.toggleBirthPicker();
        QVERIFY(form.showBirthPicker());
        QCOMPARE(form.focus(), Field::None);
        form.setFocus(Field::Identifier);
        QVERIFY(!form.showBirthPicker());
        // One scroll each for pseudo, birth and identifier. The focus cleared by opening the
        // picker adds none, or there would be four.
        QCOMPARE(scrolls.size(), 3);
        QCOMPARE(scrolls.at(0).at(0).toString(), QStringLiteral("pseudo"));
        QCOMPARE(scrolls.at(1).at(0).toString(), QStringLiteral("birth"));
        QCOMPARE(scrolls.at(2).at(0).toString(), QStringLiteral("identifier"));
        // Clearing the focus has no field to scroll to, so the count stays at three.
        form.setFocus(Field::None);
        QCOMPARE(scrolls.size(), 3);
    }

    // The wheel edits a draft, and only `validateBirthDate` copies it to the form's date. Each
    // opening reloads the draft from that date, or from 1 January 2000 when there is none.
    void birthWheelOpensOnTheDateAndCommitsOnlyWithValider()
    {
        Services s;
        EmailFormModel form(&s.context, Kind::SignUp);
        QCOMPARE(form.birthText(), QStringLiteral("Choisir une date"));
        form.toggleBirthPicker();
        QCOMPARE(form.birthDraft(), QDate(2000, 1, 1));
        form.setBirthDraftParts(14, 7, 1995);
        form.toggleBirthPicker(); // closed without "Valider": dropped
        QVERIFY(!form.hasBirthDate());
        form.toggleBirthPicker();
        // The dropped 14 July must not come back from the closed picker.
        QCOMPARE(form.birthDraft(), QDate(2000, 1, 1));
        form.setBirthDraftParts(14, 7, 1995);
        form.validateBirthDate();
        QCOMPARE(form.birthDate(), QDate(1995, 7, 14));
        QCOMPARE(form.birthText(), QStringLiteral("14 juillet 1995"));
        form.toggleBirthPicker();
        QCOMPARE(form.birthDraft(), QDate(1995, 7, 14));
        // The four toggles give a selection each and the validation gives the light impact in
        // fourth place. Setting the draft's parts adds nothing.
        QCOMPARE(s.driver.feedbacks,
                 (QList<Feedback>{Feedback::selection, Feedback::selection, Feedback::selection, Feedback::impactLight,
                                  Feedback::selection}));
    }

    void birthWheelStaysInsideItsRange_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("draft");
        // The day is cut to the length of its month: 31 becomes 28 in February 2001 and 29 in
        // February 2000.
        QTest::newRow("31 February") << 31 << 2 << 2001 << QDate(2001, 2, 28);
        QTest::newRow("29 February of a leap year") << 31 << 2 << 2000 << QDate(2000, 2, 29);
        // 25 December 2026 is a real date but lies after the test clock's today, so the draft
        // falls back to 12 December.
        QTest::newRow("after today") << 25 << 12 << 2026 << QDate(2026, 12, 12);
        // The earliest date tried here passes through unchanged.
        QTest::newRow("first day") << 1 << 1 << 1900 << QDate(1900, 1, 1);
    }
    // The draft can be set with the picker closed, so no toggle is needed first.
    void birthWheelStaysInsideItsRange()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDate, draft);
        Services s;
        EmailFormModel form(&s.context, Kind::SignUp);
        form.setBirthDraftParts(day, month, year);
        QCOMPARE(form.birthDraft(), draft);
    }

    void failedSubmissionShowsTheTextShakesAndKeepsTheFields_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        // A text from the gateway is shown word for word.
        QTest::newRow("store text")
            << "Le pseudo doit faire 3 à 20 caractères : lettres, chiffres, point ou tiret bas."
            << "Le pseudo doit faire 3 à 20 caractères : lettres, chiffres, point ou tiret bas.";
        QTest::newRow("no description") << "" << "Une erreur est survenue.";
    }
    // A refusal must end the busy state, show a text, shake once and leave what the user typed.
    void failedSubmissionShowsTheTextShakesAndKeepsTheFields()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        Services s;
        // Set before submitting, though the gateway reads it only when its sleep ends.
        s.gateway.answer = answer;
        EmailFormModel form(&s.context, Kind::SignIn);
        form.setIdentifier(QStringLiteral("lina"));
        form.setPassword(QStringLiteral("x"));
        form.submit();
        QVERIFY(form.isLoading());
        form.submit(); // ignored while the first runs
        QCOMPARE(s.gateway.calls.size(), 1);
        // Matches the gateway's `delayMs`, so the answer arrives and is handled within this call.
        s.clock.advance(100);
        QVERIFY(!form.isLoading());
        QCOMPARE(form.error(), shown);
        // A counter rather than a flag: it goes from 1 to 2 on the second failure, so a repeat of
        // the same error is still a change.
        QCOMPARE(form.shakes(), 1);
        QCOMPARE(form.identifier(), QStringLiteral("lina"));
        // One error for one answer; the ignored second submission is silent.
        QCOMPARE(s.driver.feedbacks, QList<Feedback>{Feedback::notificationError});

        form.submit();
        QVERIFY(form.error().isEmpty()); // cleared as the next one starts
        s.clock.advance(100);
        QCOMPARE(form.shakes(), 2);
    }

    // The gateway's untouched `answer` means success. The form then plays the success feedback,
    // with no error and no shake.
    void successfulSubmissionOnlyEndsTheBusyState()
    {
        Services s;
        EmailFormModel form(&s.context, Kind::SignIn);
        form.setIdentifier(QStringLiteral("lina"));
        form.setPassword(QStringLiteral("secret12"));
        form.submit();
        s.clock.advance(100);
        QVERIFY(!form.isLoading());
        QVERIFY(form.error().isEmpty());
        QCOMPARE(form.shakes(), 0);
        QCOMPARE(s.driver.feedbacks, QList<Feedback>{Feedback::notificationSuccess});
    }

    // The answer arrives after its form was deleted, so the resumed code must not touch the form
    // or play feedback.
    void formGoneBeforeTheAnswerIsLeftAlone()
    {
        Services s;
        // Created on the heap so that it can be destroyed while the gateway is still asleep. The
        // services stay alive, as the sleeping call still uses them.
        auto *form = new EmailFormModel(&s.context, Kind::SignIn);
        form->setIdentifier(QStringLiteral("lina"));
        form->setPassword(QStringLiteral("x"));
        form->submit();
        delete form;
        s.clock.advance(100);
        QVERIFY(s.driver.feedbacks.isEmpty());
    }

    // Hub sizing

    void hubUnitFillsTheHeightWithAFloor_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("unit");
        QTest::addColumn<bool>("scrolls");
        // The 328 is 292 of chrome plus three gaps of 12. The 4.25 counts the units stacked: two
        // heroes of 1.25, a pair of 1 and a last block of 0.75. For 759 this gives 431 / 4.25,
        // about 101.4.
        QTest::newRow("759") << 759.0 << (759.0 - 328) / 4.25 << false;
        QTest::newRow("852") << 852.0 << (852.0 - 328) / 4.25 << false;
        // The floor of 64 is reached at 64 * 4.25 + 328 = 600, where everything still just fits.
        QTest::newRow("exactly at the floor") << 600.0 << 64.0 << false;
        // Half a point less no longer fits: the unit stays at 64 and the content scrolls, so the
        // height must not be rounded before the comparison.
        QTest::newRow("just below the floor") << 599.5 << 64.0 << true;
        QTest::newRow("below the floor") << 500.0 << 64.0 << true;
    }
    // The unit is the larger of 64 and the share of the height; the block heights follow from it.
    void hubUnitFillsTheHeightWithAFloor()
    {
        QFETCH(double, height);
        QFETCH(double, unit);
        QFETCH(bool, scrolls);
        HubSizing sizing;
        sizing.setHeight(height);
        QCOMPARE(sizing.unit(), unit);
        QCOMPARE(sizing.scrolls(), scrolls);
        QCOMPARE(sizing.heroHeight(), 1.25 * unit);
        QCOMPARE(sizing.lastHeight(), 0.75 * unit);
        // Skipped at the floor, because below 600 the blocks are taller than the room left. At 852
        // the unit is about 123.3 and the sum comes to 560, which is 852 - 292.
        if (unit > 64) // the four blocks and three gaps fill what the chrome leaves
            QCOMPARE(2 * sizing.heroHeight() + sizing.pairHeight() + sizing.lastHeight() + 3 * 12, height - 292);
    }

    // Wheel steps of the date picker's columns

    void wheelEventsAddUpToWholeSteps_data()
    {
        // One event per entry: the wheel's angle (eighths of a degree) or a
        // touchpad's pixels, and the steps it turns.
        QTest::addColumn<QList<int>>("angles");
        // Both lists need as many entries as `steps`, since one index walks through all of them.
        QTest::addColumn<QList<int>>("pixels");
        QTest::addColumn<QList<int>>("steps");
        // A notch is 120 units, and the sign is reversed: turning down, which Qt reports as
        // negative, steps forward.
        QTest::newRow("a notch down steps forward") << QList<int>{-120} << QList<int>{0} << QList<int>{1};
        QTest::newRow("a notch up steps back") << QList<int>{120} << QList<int>{0} << QList<int>{-1};
        QTest::newRow("two notches in one event") << QList<int>{-240} << QList<int>{0} << QList<int>{2};
        // Eight times -15 makes -120, so the step comes with the eighth event and none before it.
        QTest::newRow("eighth notches add up to one")
            << QList<int>{-15, -15, -15, -15, -15, -15, -15, -15} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0}
            << QList<int>{0, 0, 0, 0, 0, 0, 0, 1};
        // The running sum goes -60, 0, -60 and never reaches a full notch. Opposite turns cancel
        // out instead of adding up.
        QTest::newRow("half a notch back undoes half a notch")
            << QList<int>{-60, 60, -60} << QList<int>{0, 0, 0} << QList<int>{0, 0, 0};
        // At 30 pixels a row the sums are 12, 24 and 36, which gives a step and leaves 6, then 18
        // and 30, which gives the next.
        QTest::newRow("touchpad pixels step once per row")
            << QList<int>{0, 0, 0, 0, 0} << QList<int>{-12, -12, -12, -12, -12} << QList<int>{0, 0, 1, 0, 1};
        // 95 pixels turn three rows and leave 5; those 5 and the next 25 make the fourth. Positive
        // pixels step back.
        QTest::newRow("a long swipe turns several rows and keeps the rest")
            << QList<int>{0, 0} << QList<int>{95, 25} << QList<int>{-3, -1};
        // The angle alone would be a full step, but 10 pixels are only a third of a row.
        QTest::newRow("a touchpad's pixels count, not the angle it also reports")
            << QList<int>{-120} << QList<int>{-10} << QList<int>{0};
    }
    void wheelEventsAddUpToWholeSteps()
    {
        QFETCH(QList<int>, angles);
        QFETCH(QList<int>, pixels);
        QFETCH(QList<int>, steps);
        // One object takes all the events of a row, because what is left over from one event has
        // to carry into the next.
        WheelSteps wheel;
        wheel.setStepPixels(30);
        QList<int> taken;
        for (qsizetype i = 0; i < angles.size(); ++i)
            taken.append(wheel.take(QPointF(0, angles[i]), QPointF(0, pixels[i])));
        QCOMPARE(taken, steps);
    }

    // App entry

    void scenePhaseStartsAndEndsTheActivity_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("splashGone");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("call");
        using P = AppEntry::Phase;
        // The activity starts on leaving the active phase if the user is signed in or the splash
        // is gone. This is the one row where neither holds.
        QTest::newRow("signed out under the splash") << false << false << int(P::Background) << "";
        QTest::newRow("signed out after the splash") << false << true << int(P::Background) << "start";
        QTest::newRow("signed in under the splash") << true << false << int(P::Background) << "start";
        QTest::newRow("inactive alone") << true << true << int(P::Inactive) << "start";
        // That condition guards only the start: returning to active stops the activity even when
        // signed out under the splash.
        QTest::newRow("back to active") << false << false << int(P::Active) << "stop";
    }
    void scenePhaseStartsAndEndsTheActivity()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, splashGone);
        QFETCH(int, phase);
        QFETCH(QString, call);
        Services s;
        AppEntry entry(&s.context);
        entry.setSignedIn(signedIn);
        // The splash reports its fade first and its end second, the order a real run has.
        if (splashGone) {
            entry.splashFadeStarted();
            entry.splashFinished();
        }
        entry.scenePhaseChanged(AppEntry::Phase(phase));
        // Comparing the whole list also rules out extra calls, such as a `stop` before the
        // `start`.
        QCOMPARE(s.live.calls, call.isEmpty() ? QStringList() : QStringList{call});
    }

    // Hidden and suspended both count as background; inactive stays a phase of its own.
    void desktopStatesMapToPhases()
    {
        QCOMPARE(AppEntry::phaseFor(Qt::ApplicationActive), AppEntry::Phase::Active);
        QCOMPARE(AppEntry::phaseFor(Qt::ApplicationInactive), AppEntry::Phase::Inactive);
        QCOMPARE(AppEntry::phaseFor(Qt::ApplicationHidden), AppEntry::Phase::Background);
        QCOMPARE(AppEntry::phaseFor(Qt::ApplicationSuspended), AppEntry::Phase::Background);
    }

    // The fade reveals the hub, while `splashGone` waits for the splash to finish, so the hub
    // appears beneath the fading splash.
    void hubRevealsAtTheSplashFadeWhenStartedSignedIn()
    {
        Services s;
        AppEntry entry(&s.context);
        entry.setSignedIn(true); // the starting state: no sign-in entrance
        // Far longer than the 200 ms delay after a sign-in, so a reveal timer started by mistake
        // would have fired by now.
        s.clock.advance(1000);
        QVERIFY(!entry.hubRevealed());
        entry.splashFadeStarted();
        QVERIFY(entry.revealed());
        QVERIFY(entry.hubRevealed());
        QVERIFY(!entry.splashGone());
        entry.splashFinished();
        QVERIFY(entry.splashGone());
    }

    // The release must come once, and only after `splashGone` is true. The recorded list shows
    // both: its length gives the count and its value the flag at that moment.
    void theSplashGivesBackWhatItHeldOnceGone()
    {
        Services s;
        AppEntry entry(&s.context);
        QList<bool> goneAtRelease;
        // The callback refers to locals of this test, so nothing may call it after the test
        // returns.
        s.context.releaseMemory = [&] { goneAtRelease.append(entry.splashGone()); };
        entry.setSignedIn(true);
        entry.splashFadeStarted();
        QVERIFY(goneAtRelease.isEmpty());
        entry.splashFinished();
        // A second report of the end must not release again.
        entry.splashFinished();
        QCOMPARE(goneAtRelease, QList<bool>{true});
    }

    // After a sign-in the hub is hidden for 200 ms and then revealed. The flag is reset at each
    // sign-in, not at sign-out.
    void hubReplaysItsEntranceAfterEverySignIn()
    {
        Services s;
        AppEntry entry(&s.context);
        // The first call only states the starting situation; the later change from false to true
        // is what counts as a sign-in.
        entry.setSignedIn(false);
        entry.splashFadeStarted();
        QVERIFY(!entry.hubRevealed());
        entry.setSignedIn(true);
        QVERIFY(!entry.hubRevealed());
        s.clock.advance(199);
        QVERIFY(!entry.hubRevealed());
        s.clock.advance(1);
        QVERIFY(entry.hubRevealed());

        entry.setSignedIn(false); // sign-out keeps the flags
        QVERIFY(entry.hubRevealed());
        QVERIFY(entry.revealed());
        entry.setSignedIn(true);
        // Hidden again at once, ready for its second entrance.
        QVERIFY(!entry.hubRevealed());
        entry.setSignedIn(false); // leaving within 0.2 s does not stop the reveal
        s.clock.advance(200);
        QVERIFY(entry.hubRevealed());
    }

    // Orientation

    void lockingTheSameMaskTwiceRequestsOneRotation()
    {
        // The second call asks for the same mask with another preferred orientation and must
        // change nothing: one request, and the mask is kept.
        Services s;
        FakeDevice device;
        OrientationLock lock(s.clock, s.veil, &device);
        QCOMPARE(lock.mask(), int(OrientationLock::portrait));
        lock.lock(OrientationLock::landscape, OrientationLock::landscapeRight);
        lock.lock(OrientationLock::landscape, OrientationLock::portrait);
        QCOMPARE(device.requests, QList<bool>{true});
        QCOMPARE(lock.mask(), int(OrientationLock::landscape));
    }

    void turnRunsTheSwapBehindTheVeil_data()
    {
        QTest::addColumn<bool>("deviceTurns");
        QTest::addColumn<bool>("wallClockJumps");
        QTest::addColumn<qint64>("turnedAt");
        // 240 + 160 = 400 ms: the middle wait falls away when the device turns at once.
        QTest::newRow("device turns at once") << true << false << qint64(400);
        // Without a turn the wait runs to its limit of 1320 ms, and the swap happens all the same
        // at 1720.
        QTest::newRow("device never turns") << false << false << qint64(240 + 1320 + 160);
        // The wait is measured on the monotonic clock: setting the wall
        // clock back an hour neither stretches nor cuts it.
        QTest::newRow("wall clock set back meanwhile") << false << true << qint64(240 + 1320 + 160);
    }
    // Checks that the swap runs once, under cover and at the right moment, and that the veil lifts
    // 200 ms later.
    void turnRunsTheSwapBehindTheVeil()
    {
        QFETCH(bool, deviceTurns);
        QFETCH(bool, wallClockJumps);
        QFETCH(qint64, turnedAt);
        Services s;
        FakeDevice device;
        device.turns = deviceTurns;
        OrientationLock lock(s.clock, s.veil, &device);
        QList<qint64> turned;
        bool coveredWhenTurned = false;
        // Time and cover are read inside the callback, as the veil has lifted again by the time
        // the checks below run.
        lock.turn(true, [&] {
            turned.append(s.clock.elapsed());
            coveredWhenTurned = s.veil.covered();
        });
        // The veil covers within the call itself, before any time has passed.
        QVERIFY(s.veil.covered());
        // Steps of 10 ms divide every delay here, so the loop stops exactly when the veil lifts.
        // The limit of 400 steps, or 4 s, exceeds the longest run of 1920 ms and keeps a stuck
        // veil from looping forever.
        for (int i = 0; i < 400 && s.veil.covered(); ++i) {
            s.clock.advance(10);
            // 500 ms lies inside the wait for the device, which runs from 240 to 1560 in this row.
            if (wallClockJumps && s.clock.elapsed() == 500)
                s.clock.setCurrentDateTime(s.clock.currentDateTime().addSecs(-3600));
        }
        QCOMPARE(turned, QList<qint64>{turnedAt});
        QVERIFY(coveredWhenTurned);
        QCOMPARE(s.clock.elapsed(), turnedAt + 200);
        // The swap does not depend on the device: it ran even where the device stayed in portrait.
        QCOMPARE(device.isLandscape(), deviceTurns);
    }

    // Splash

    void splashWithoutVideoEndsAtOnceAndSilently()
    {
        // The intro's empty play time means no video, so fade, end and stop all come within
        // `start`, with no time passing.
        Services s;
        FakeIntro intro;
        SplashTimeline splash(&s.context, &intro);
        // Both spies must exist before `start`, which emits the two signals before it returns.
        QSignalSpy fade(&splash, &SplashTimeline::fadeStarted);
        QSignalSpy done(&splash, &SplashTimeline::finished);
        splash.start();
        QCOMPARE(fade.size(), 1);
        QCOMPARE(done.size(), 1);
        QCOMPARE(intro.stops, 1);
        QVERIFY(!splash.videoVisible());
        // Leaves time for a sound scheduled by mistake to play.
        s.clock.advance(5000);
        QVERIFY(s.sound.plays.isEmpty());
    }

    void splashTimelineFollowsTheVideo_data()
    {
        QTest::addColumn<double>("playTime");
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<qint64>("fadeAt");
        // 3 s of video put the fade at 3000 + 200 = 3200 ms.
        QTest::newRow("3 s of video") << 3.0 << true << qint64(3200);
        QTest::newRow("sounds off") << 3.0 << false << qint64(3200);
        // -500 + 200 would be negative, so the fade begins at 0 instead.
        QTest::newRow("shorter than its start point") << -0.5 << true << qint64(0);
    }
    // The sound setting affects the sound alone: the times of fade and end are the same in both 3
    // s rows.
    void splashTimelineFollowsTheVideo()
    {
        QFETCH(double, playTime);
        QFETCH(bool, sounds);
        QFETCH(qint64, fadeAt);
        Services s;
        if (!sounds)
            s.defaults.setValue(QStringLiteral("settings.sounds"), false);
        FakeIntro intro;
        intro.playTime = playTime;
        SplashTimeline splash(&s.context, &intro);
        QList<qint64> fades;
        QList<qint64> ends;
        // The video plays on through the fade and is stopped as the splash ends.
        QList<int> stopsAtFade;
        // Counts of `stop` calls taken at each signal: none yet at the fade and one at the end.
        QList<int> stopsAtEnd;
        connect(&splash, &SplashTimeline::fadeStarted, this, [&] {
            fades.append(s.clock.elapsed());
            stopsAtFade.append(intro.stops);
        });
        connect(&splash, &SplashTimeline::finished, this, [&] {
            ends.append(s.clock.elapsed());
            stopsAtEnd.append(intro.stops);
        });
        splash.start();
        QVERIFY(splash.videoVisible());
        // The sound must not come this early, not even in the row whose fade begins at once.
        s.clock.advance(539);
        QVERIFY(s.sound.plays.isEmpty());
        // One large step runs the rest of the timeline. The handlers still expect to read each
        // timer's own due time, such as 3200, rather than the end of the step.
        s.clock.advance(10000);
        // The sound starts 1.25 into its playback, and it plays once.
        QCOMPARE(s.sound.plays, sounds ? QList<double>{1.25} : QList<double>{});
        QCOMPARE(fades, QList<qint64>{fadeAt});
        // The fade lasts 700 ms in every row, so 3200 ends at 3900.
        QCOMPARE(ends, QList<qint64>{fadeAt + 700});
        QCOMPARE(stopsAtFade, QList<int>{0});
        QCOMPARE(stopsAtEnd, QList<int>{1});
        QVERIFY(splash.exiting());
    }

    void splashMaskFadesTheVideosOuterFifths()
    {
        // The aspect is height over width: 390 * 16 / 9 is about 693 high and leaves bands of
        // about 75 on an 844 screen. So `top` is 75.3 / 844, or 0.0893, and `inner` adds a fifth
        // of the video's height, 138.7 / 844.
        const auto mask = SplashMask::compute(390, 844, 16.0 / 9.0);
        QVERIFY(qAbs(mask.top - 0.0893) < 0.0001);
        QVERIFY(qAbs(mask.inner - 0.2536) < 0.0001);
        // Here 693 exceeds 600, so the fifth is taken of the screen instead of the video.
        const auto tall = SplashMask::compute(390, 600, 16.0 / 9.0);
        QCOMPARE(tall.top, 0.0); // the video is taller than the screen: no band
        QCOMPARE(tall.inner, 0.2);
    }

    void videoFrameIsCentredFittedOrCropped_data()
    {
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRectF>("placed");
        const QRectF portrait(0, 0, 393, 852);
        // Fitting takes the smaller scale, 393 / 540, which makes the height 698.67; half of the
        // 153.33 left over is the top band, 230 / 3.
        QTest::newRow("tall video fitted: bands above and below")
            << QSizeF(540, 960) << portrait << int(VideoFrameView::PreserveAspectFit)
            << QRectF(0, 230.0 / 3, 393, 2096.0 / 3);
        // Cropping takes the larger scale, 852 / 960, which makes the width 479.25. The 86.25 too
        // many are shared by both sides, so x is -43.125.
        QTest::newRow("tall video cropped: sides cut off")
            << QSizeF(540, 960) << portrait << int(VideoFrameView::PreserveAspectCrop)
            << QRectF(-43.125, 0, 479.25, 852);
        QTest::newRow("wide video fitted") << QSizeF(1920, 1080) << portrait << int(VideoFrameView::PreserveAspectFit)
                                           << QRectF(0, 315.46875, 393, 221.0625);
        // The centring starts from the bounds' own origin: x is 10 + (200 - 100) / 2 = 60.
        QTest::newRow("bounds away from the origin, fitted")
            << QSizeF(100, 100) << QRectF(10, 20, 200, 100) << int(VideoFrameView::PreserveAspectFit)
            << QRectF(60, 20, 100, 100);
        // At scale 2 the square is 200 high in a room of 100, so y is 20 - 50 = -30.
        QTest::newRow("bounds away from the origin, cropped")
            << QSizeF(100, 100) << QRectF(10, 20, 200, 100) << int(VideoFrameView::PreserveAspectCrop)
            << QRectF(10, -30, 200, 200);
        // An invalid frame size, or bounds without width as in the next row, gives an empty
        // rectangle and avoids dividing by zero.
        QTest::newRow("no frame yet") << QSizeF() << portrait << int(VideoFrameView::PreserveAspectFit) << QRectF();
        QTest::newRow("no room") << QSizeF(540, 960) << QRectF(0, 0, 0, 852) << int(VideoFrameView::PreserveAspectCrop)
                                 << QRectF();
    }
    void videoFrameIsCentredFittedOrCropped()
    {
        QFETCH(QSizeF, frame);
        QFETCH(QRectF, bounds);
        QFETCH(int, mode);
        QFETCH(QRectF, placed);
        // `placement` is static and works on plain numbers, so it needs no item, window or frame.
        QCOMPARE(VideoFrameView::placement(frame, bounds, VideoFrameView::FillMode(mode)), placed);
    }

    // Each planar and semi-planar layout converts as Qt's own conversion does.
    void videoFramesConvertAsQtDoes_data()
    {
        QTest::addColumn<int>("pixelFormat");
        QTest::newRow("I420") << int(QVideoFrameFormat::Format_YUV420P);
        QTest::newRow("YV12") << int(QVideoFrameFormat::Format_YV12);
        QTest::newRow("NV12") << int(QVideoFrameFormat::Format_NV12);
        QTest::newRow("NV21") << int(QVideoFrameFormat::Format_NV21);
    }
    void videoFramesConvertAsQtDoes()
    {
        QFETCH(int, pixelFormat);
        // Luma and chroma vary in both directions, so swapped planes, mixed-up axes or wrong
        // strides show up. The largest luma, 16 + 195 + 63 = 274, is stored in a byte as 18; both
        // conversions read the same bytes, so this does not matter.
        const auto frame = yuvFrame(
            QVideoFrameFormat::PixelFormat(pixelFormat), QSize(16, 10), [](int x, int y) { return 16 + 13 * x + 7 * y; },
            [](int x, int y) { return std::pair{40 + 25 * x, 220 - 30 * y}; });
        QVERIFY(frame.isValid());
        const QImage ours = videoFrameImage(frame);
        const QImage qts = frame.toImage();
        QCOMPARE(ours.size(), QSize(16, 10));
        // Equal sizes have to be certain before the pixel comparison, which walks only the first
        // image's size.
        QCOMPARE(qts.size(), ours.size());
        // Two conversions may round differently, so a channel may be off by up to 2.
        QCOMPARE_LE(largestChannelGap(ours, qts), 2);
    }

    // Red in each standard's own terms comes out red: the frame's colour
    // space and range choose the matrix.
    void videoFramesFollowTheirColourSpace_data()
    {
        QTest::addColumn<int>("space");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("luma");
        QTest::addColumn<int>("cb");
        QTest::addColumn<int>("cr");
        using F = QVideoFrameFormat;
        // Pure red in BT.601 video range has a luma of 16 + 219 * 0.299, about 81.
        QTest::newRow("BT.601, video range") << int(F::ColorSpace_BT601) << int(F::ColorRange_Video) << 81 << 90 << 240;
        QTest::newRow("unknown: as BT.601") << int(F::ColorSpace_Undefined) << int(F::ColorRange_Unknown) << 81 << 90
                                            << 240;
        // BT.709 weighs red less: 16 + 219 * 0.2126 is about 63. Decoding this with the BT.601
        // matrix would miss pure red.
        QTest::newRow("BT.709, video range") << int(F::ColorSpace_BT709) << int(F::ColorRange_Video) << 63 << 102 << 240;
        // Full range has no offset or headroom: 255 * 0.2126 is about 54, and Cr goes up to 255.
        QTest::newRow("BT.709, full range") << int(F::ColorSpace_BT709) << int(F::ColorRange_Full) << 54 << 99 << 255;
    }
    void videoFramesFollowTheirColourSpace()
    {
        QFETCH(int, space);
        QFETCH(int, range);
        QFETCH(int, luma);
        QFETCH(int, cb);
        QFETCH(int, cr);
        const auto frame = yuvFrame(
            QVideoFrameFormat::Format_YUV420P, QSize(6, 4), [luma](int, int) { return luma; },
            [cb, cr](int, int) { return std::pair{cb, cr}; }, QVideoFrameFormat::ColorSpace(space),
            QVideoFrameFormat::ColorRange(range));
        const QImage image = videoFrameImage(frame);
        QCOMPARE(image.size(), QSize(6, 4));
        // The first and the last pixel, so the last chroma block is read too.
        for (const QPoint at : {QPoint(0, 0), QPoint(5, 3)}) {
            const QRgb pixel = image.pixel(at);
            // The inputs are rounded to whole bytes, so red may miss its exact value by 3.
            QCOMPARE_GE(qRed(pixel), 252);
            QCOMPARE_LE(qGreen(pixel), 3);
            QCOMPARE_LE(qBlue(pixel), 3);
        }
    }

    // The media process's output read in pieces of any size: the answer
    // first, then whole frames, the newest kept.
    void introStreamReadsInPiecesOfAnySize_data()
    {
        QTest::addColumn<int>("piece");
        // Small pieces cut through lines and pixel data alike; 4096 holds the whole stream at
        // once.
        for (int piece : {1, 3, 7, 16, 4096})
            QTest::addRow("%d bytes at a time", piece) << piece;
    }
    void introStreamReadsInPiecesOfAnySize()
    {
        QFETCH(int, piece);
        // 2 wide, 3 high and 4 bytes a pixel make 24 bytes. The two fillings tell the frames
        // apart.
        const QByteArray pixels1(2 * 3 * 4, char(0x11)), pixels2(2 * 3 * 4, char(0x22));
        const QByteArray all = "ready 2.44 1.77778\nframe 2 3\n" + pixels1 + "frame 2 3\n" + pixels2;
        IntroStream stream;
        int frames = 0;
        std::optional<QImage> last;
        // `mid` shortens the last piece when fewer bytes are left.
        for (qsizetype at = 0; at < all.size(); at += piece) {
            stream.feed(all.mid(at, piece));
            // Asked after every piece, so a frame is collected before a later one can replace it.
            if (auto frame = stream.takeFrame()) {
                ++frames;
                last = frame;
            }
        }
        QCOMPARE(stream.state(), IntroStream::State::Ready);
        QCOMPARE(stream.playSeconds(), 2.44);
        QCOMPARE(stream.aspect(), 1.77778);
        QVERIFY(last);
        QCOMPARE(last->size(), QSize(2, 3));
        // The bottom right pixel comes from the last bytes of the second frame, which shows that
        // it was read to its end.
        QCOMPARE(last->pixel(1, 2), qRgb(0x22, 0x22, 0x22));
        // The stream is 19 + 10 + 24 + 10 + 24 = 87 bytes. Fed in one piece, both frames arrive
        // before the first take and only the newer one is left.
        QCOMPARE(frames, piece >= all.size() ? 1 : 2);
        // A frame is handed out once.
        QVERIFY(!stream.takeFrame());
    }

    void introStreamRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("state");
        using S = IntroStream::State;
        QTest::newRow("nothing to play") << QByteArray("none\n") << int(S::None);
        // Without its line break the answer could still grow, so "2.4" must not be taken as final.
        QTest::newRow("an answer not yet whole") << QByteArray("ready 2.4") << int(S::Waiting);
        QTest::newRow("a frame before the answer") << QByteArray("frame 2 2\n") << int(S::Broken);
        QTest::newRow("no time to play") << QByteArray("ready 0 1.7\n") << int(S::Broken);
        // A comparison such as `aspect <= 0` is false for nan, so that test alone would let it
        // through.
        QTest::newRow("no aspect") << QByteArray("ready 2.4 nan\n") << int(S::Broken);
        // An unfinished line has a length limit, or output without line breaks would be gathered
        // forever.
        QTest::newRow("a line that never ends") << QByteArray(200, 'r') << int(S::Broken);
        // Refused on the header alone, before any pixel arrives. One side over the limit is
        // enough, even with only 10 rows.
        QTest::newRow("a frame larger than any intro") << QByteArray("ready 2 1\nframe 5000 10\n") << int(S::Broken);
        QTest::newRow("an empty frame") << QByteArray("ready 2 1\nframe 0 10\n") << int(S::Broken);
        QTest::newRow("a word it does not know") << QByteArray("ready 2 1\nsound 2 2\n") << int(S::Broken);
    }
    // Whether refused, waiting or without a video, the stream must not hand out a frame.
    void introStreamRefusesWhatItCannotRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, state);
        IntroStream stream;
        stream.feed(bytes);
        QCOMPARE(int(stream.state()), state);
        QVERIFY(!stream.takeFrame());
    }

    // Kit helpers

    void springSettlesAndOvershootsByItsDamping()
    {
        // With equal damping, the longer first argument settles later.
        QVERIFY(SpringCurve::settleMs(0.6, 0.86) > SpringCurve::settleMs(0.4, 0.86));
        // A damping of 1 approaches the target without passing it.
        QCOMPARE(SpringCurve::peakOvershoot(1.0), 0.0);
        QCOMPARE(SpringCurve::backParameter(1.0), 0.0);
        double highest = 0;
        // Samples two seconds in steps of 1 ms and keeps the highest position. The target is 1, so
        // the excess over 1 is the overshoot, to be matched by the closed formula.
        for (int ms = 0; ms < 2000; ++ms)
            highest = std::max(highest, SpringCurve::position(0.5, 0.85, ms / 1000.0));
        QVERIFY(qAbs(highest - 1 - SpringCurve::peakOvershoot(0.85)) < 0.001);
        QVERIFY(SpringCurve::backParameter(0.5) > SpringCurve::backParameter(0.85));
        const int settle = SpringCurve::settleMs(0.5, 0.85);
        // `settleMs` counts milliseconds and `position` takes seconds. Settled means within a
        // thousandth of the target.
        QVERIFY(qAbs(1 - SpringCurve::position(0.5, 0.85, settle / 1000.0)) <= 0.001);
    }

    void fadeStopsRiseAndFallWithCosineEdges()
    {
        // 13 stops rise from 0 to 0.2 and 13 fall from 0.8 to 1. Between stops 12 and 13 the alpha
        // stays at 1.
        const auto stops = FadeStops::stops(0.2, 0.8);
        QCOMPARE(stops.size(), 26);
        QCOMPARE(stops.first().position, 0.0);
        QCOMPARE(stops.first().alpha, 0.0);
        QCOMPARE(stops.at(12).position, 0.2);
        QCOMPARE(stops.at(12).alpha, 1.0);
        QCOMPARE(stops.at(13).position, 0.8);
        QCOMPARE(stops.at(13).alpha, 1.0);
        QCOMPARE(stops.last().position, 1.0);
        // The cosine may leave a tiny rounding rest here, so an exact zero is not asked for.
        QVERIFY(stops.last().alpha < 1e-12);
        // Stop 6 is halfway up the first edge, where (1 - cos(pi / 2)) / 2 is 0.5.
        QVERIFY(qAbs(stops.at(6).alpha - 0.5) < 1e-12);
    }

    void initialIsTheFirstPerceivedCharacter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("plain") << "lina" << "L";
        QTest::newRow("accented") << "élodie" << "É";
        // The letter and its combining accent are two code points but one visible character, so
        // both are kept and the result stays decomposed.
        QTest::newRow("decomposed accent") << QString::fromUtf8("e\u0301mile") << QString::fromUtf8("E\u0301");
        // The emoji takes two UTF-16 units; cutting after the first would leave half a character.
        QTest::newRow("emoji") << QString::fromUtf8("\U0001F3AEgamer") << QString::fromUtf8("\U0001F3AE");
        QTest::newRow("empty") << "" << "";
    }
    void initialIsTheFirstPerceivedCharacter()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(Initials::initialOf(name), initial);
    }

    void avatarTintComesFromTheScalarSum_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // 65 + 108 + 101 + 120 = 394. The expected indexes equal the sums modulo 5: 394 leaves 4,
        // 406 leaves 1 and 332 leaves 2.
        QTest::newRow("Alex sums to 394") << "Alex" << 4;
        // The é counts as the single scalar 233; written as e plus an accent, the name would have
        // another sum.
        QTest::newRow("Léa precomposed sums to 406") << QString::fromUtf8("L\u00e9a") << 1;
        // Case is not folded: a capital T would lower the sum by 32 to 300.
        QTest::newRow("toi in lower case sums to 332") << "toi" << 2;
        QTest::newRow("empty") << "" << 0;
    }
    void avatarTintComesFromTheScalarSum()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(Initials::tintIndexOf(name), index);
    }

    void everySymbolHasAGlyphInTheIconFont()
    {
        // Reads the font from its installed path, so the test fails at the next check on a machine
        // without it there.
        const QRawFont font(QStringLiteral(
                                "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"),
                            24);
        QVERIFY(font.isValid());
        // Every name the screens may ask for, and those this shell draws.
        auto used = SymbolMap::names();
        used << QStringLiteral("chevron.left") << QStringLiteral("calendar") << QStringLiteral("apple.logo")
             << QStringLiteral("gamecontroller.fill") << QStringLiteral("lock.fill");
        for (const auto &name : used) {
            // The emptiness check must come first, as `at(0)` needs at least one character.
            const auto glyph = SymbolMap::glyphFor(name);
            QVERIFY2(!glyph.isEmpty(), qPrintable(name));
            QVERIFY2(font.supportsCharacter(glyph.at(0)), qPrintable(name));
        }
        // Unknown names give an empty string, not a substitute glyph.
        QVERIFY(SymbolMap::glyphFor(QStringLiteral("no.such.symbol")).isEmpty());
    }

    // The ids are compared as a list, so both their spelling and their order are fixed.
    void universesKeepTheirOrderAndLowerCaseIds()
    {
        QStringList ids;
        for (const auto u : Universes::all())
            ids.append(Universes::rawValue(u));
        QCOMPARE(ids, (QStringList{"tellura", "games", "sports", "casino", "predict"}));
        // Matching is case-sensitive, and an unknown id gives no value.
        QVERIFY(!Universes::fromRaw(QStringLiteral("Games")));
        QCOMPARE(Universes::fromRaw(QStringLiteral("casino")), Universe::casino);
        QCOMPARE(Universes::info(Universe::casino).accent, QColor(227, 181, 91));
        QVERIFY(Universes::info(Universe::games).rowMirrored);
        QVERIFY(!Universes::info(Universe::tellura).rowMirrored);
    }

    void longBirthDateHasNoWeekday_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // The day has no leading zero and the month is in lower case, as French dates are written.
        QTest::newRow("new year") << QDate(2000, 1, 1) << "1 janvier 2000";
        QTest::newRow("august") << QDate(1987, 8, 31) << "31 août 1987";
        QTest::newRow("december") << QDate(1900, 12, 9) << "9 décembre 1900";
    }
    void longBirthDateHasNoWeekday()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(BirthDates::longText(date), text);
    }
};

int main(int argc, char *argv[])
{
    // The icon font check needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set above it. A
    // value given by the caller is kept.
    QGuiApplication app(argc, argv);
    TestShellLogic test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
