/*
 * Holds the state behind the form and answers typing, focus moves and the return key with signals
 * for the page. Text goes straight into its field, while the birth date passes through a draft
 * that validateBirthDate() commits. Both submit() and the password's return key end in
 * submitFrom(), which starts runSubmission(); that coroutine waits for the account gateway and
 * writes the result back.
 */
#include "shell/EmailFormModel.h"

#include "core/Clock.h"
#include "core/Haptics.h"
#include "shell/AccountGateway.h"
#include "shell/BirthDates.h"
#include "shell/ShellContext.h"

#include <QPointer>

#include <algorithm>

namespace velmorra {

namespace {

// Spaces and tabs only: a line break still counts as content here, the
// account store trims it later.
bool isBlank(const QString &text)
{
    // Empty text counts as blank. A tab is a control character, not a space separator, so it is
    // named apart.
    for (const QChar c : text) {
        if (c != QLatin1Char('\t') && c.category() != QChar::Separator_Space)
            return false;
    }
    return true;
}

} // namespace

EmailFormModel::EmailFormModel(QObject *parent) : EmailFormModel(ShellContext::current(), Kind::SignIn, parent) {}

// The draft gets a date at once, but m_birthDate stays invalid until one is validated, so
// hasBirthDate() starts false.
EmailFormModel::EmailFormModel(ShellContext *context, Kind kind, QObject *parent)
    : QObject(parent), m_context(context), m_kind(kind), m_birthDraft(BirthDates::start())
{
}

QString EmailFormModel::fieldId(Field field)
{
    switch (field) {
    case Field::Pseudo:
        return QStringLiteral("pseudo");
    case Field::Identifier:
        return QStringLiteral("identifier");
    case Field::Password:
        return QStringLiteral("password");
    case Field::None:
        break;
    }
    return {};
}

void EmailFormModel::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged();
    // The texts are unchanged, but canSubmit() depends on the kind and is announced by this
    // signal.
    emit fieldsChanged();
    // The focus stays put while its neighbours change: on Identifier, canMoveUp() is false for
    // sign-in and true for sign-up.
    emit focusChanged();
}

void EmailFormModel::setPseudo(const QString &text)
{
    if (m_pseudo == text)
        return;
    m_pseudo = text;
    emit fieldsChanged();
}

void EmailFormModel::setIdentifier(const QString &text)
{
    if (m_identifier == text)
        return;
    m_identifier = text;
    emit fieldsChanged();
}

void EmailFormModel::setPassword(const QString &text)
{
    if (m_password == text)
        return;
    m_password = text;
    emit fieldsChanged();
}

QString EmailFormModel::birthText() const
{
    return hasBirthDate() ? BirthDates::longText(m_birthDate) : QStringLiteral("Choisir une date");
}

QDate EmailFormModel::birthEarliest() const
{
    return BirthDates::earliest();
}

QDate EmailFormModel::birthLatest() const
{
    // Converted to local time before the date is taken, so the limit is the user's own day.
    if (m_context && m_context->clock)
        return m_context->clock->currentDateTime().toLocalTime().date();
    return QDate::currentDate();
}

void EmailFormModel::setBirthDraft(const QDate &date)
{
    // Clamped before the comparison, so a date past a limit the draft already sits on signals
    // nothing.
    const auto clamped = BirthDates::clamp(date, birthLatest());
    if (m_birthDraft == clamped)
        return;
    m_birthDraft = clamped;
    emit birthDraftChanged();
}

void EmailFormModel::setBirthDraftParts(int day, int month, int year)
{
    // The first of the month tests year and month before the day is fitted: day 31 of February
    // 2023 becomes 28, while month 13 leaves the draft alone.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    setBirthDraft(QDate(year, month, std::clamp(day, 1, first.daysInMonth())));
}

QString EmailFormModel::monthName(int month) const
{
    return BirthDates::monthName(month);
}

void EmailFormModel::setShowBirthPicker(bool open)
{
    if (m_showBirthPicker == open)
        return;
    m_showBirthPicker = open;
    emit showBirthPickerChanged();
}

void EmailFormModel::setShowPassword(bool show)
{
    if (m_showPassword == show)
        return;
    m_showPassword = show;
    emit showPasswordChanged();
}

void EmailFormModel::setFocus(Field field)
{
    if (m_focus == field)
        return;
    m_focus = field;
    emit focusChanged();
    // Clearing the focus must not close the birth picker: toggleBirthPicker() opens it and then
    // clears the focus.
    if (field == Field::None)
        return;
    setShowBirthPicker(false);
    emit scrollRequested(fieldId(field));
}

bool EmailFormModel::canSubmit() const
{
    // A password made only of spaces is accepted, unlike a blank identifier.
    if (isBlank(m_identifier) || m_password.isEmpty())
        return false;
    if (m_kind == Kind::SignUp)
        return !isBlank(m_pseudo) && hasBirthDate();
    return true;
}

QList<EmailFormModel::Field> EmailFormModel::focusOrder() const
{
    if (m_kind == Kind::SignUp)
        return {Field::Pseudo, Field::Identifier, Field::Password};
    return {Field::Identifier, Field::Password};
}

bool EmailFormModel::canMove(int step) const
{
    const auto order = focusOrder();
    // The position is -1 when the focused field is not in this kind's order, as with Pseudo after
    // a switch to sign-in. In sign-up, Password is at 2, so a step of 1 gives 3 and is refused.
    const auto position = order.indexOf(m_focus);
    if (m_focus == Field::None || position < 0)
        return false;
    const auto target = position + step;
    return target >= 0 && target < order.size();
}

void EmailFormModel::move(int step)
{
    if (!canMove(step))
        return;
    setFocus(focusOrder().at(focusOrder().indexOf(m_focus) + step));
}

void EmailFormModel::focusFirstField()
{
    const Field first = focusOrder().constFirst();
    if (m_focus == first)
        return;
    // Set directly, since setFocus() would also ask the page to scroll.
    m_focus = first;
    emit focusChanged();
}

void EmailFormModel::returnPressed(Field field)
{
    switch (field) {
    case Field::Pseudo:
        setFocus(Field::Identifier);
        break;
    case Field::Identifier:
        setFocus(Field::Password);
        break;
    case Field::Password:
        submitFrom(Field::Password);
        break;
    case Field::None:
        break;
    }
}

void EmailFormModel::dismissKeyboard()
{
    setFocus(Field::None);
    // Sent even when the focus was already None, a case where setFocus() stays silent.
    emit keyboardDismissed();
}

void EmailFormModel::toggleBirthPicker()
{
    feedback(Feedback::selection);
    if (m_showBirthPicker) {
        setShowBirthPicker(false);
        return;
    }
    // An unvalidated draft is dropped here, at the next opening, not when the picker closes.
    m_birthDraft = hasBirthDate() ? m_birthDate : BirthDates::start();
    // Sent even for an unchanged draft: birthLatest shares this signal, and the day may have
    // changed since.
    emit birthDraftChanged();
    setShowBirthPicker(true);
    setFocus(Field::None);
    emit scrollRequested(QStringLiteral("birth"));
}

void EmailFormModel::validateBirthDate()
{
    feedback(Feedback::impactLight);
    m_birthDate = m_birthDraft;
    emit fieldsChanged();
    setShowBirthPicker(false);
}

void EmailFormModel::submit()
{
    submitFrom(Field::None);
}

void EmailFormModel::submitFrom(Field field)
{
    if (!canSubmit() || m_isLoading)
        return;
    m_submittedFrom = field;
    dismissKeyboard();
    setShowBirthPicker(false);
    setError({});
    // Must come before runSubmission(), which runs at once up to its first wait. Without a gateway
    // it finishes inside the call, and its setLoading(false) has to come last.
    setLoading(true);
    runSubmission();
}

QCoro::Task<> EmailFormModel::runSubmission()
{
    // The form may be destroyed during the wait, so the coroutine watches it from its own frame.
    QPointer<EmailFormModel> self(this);
    // An outcome without a value means success, and a string means refusal. Starting from an empty
    // string makes a missing gateway end in the general error message.
    AccountGateway::Outcome outcome = QString();
    if (m_context && m_context->accounts) {
        QPointer<AccountGateway> accounts(m_context->accounts);
        if (m_kind == Kind::SignIn) {
            outcome = co_await accounts->signIn(m_identifier, m_password);
        } else {
            std::optional<QDate> birth;
            if (hasBirthDate())
                birth = m_birthDate;
            outcome = co_await accounts->signUp(m_pseudo, birth, m_identifier, m_password);
        }
    }
    // Has to precede every use of a member after the wait.
    if (!self)
        co_return;
    if (!outcome) {
        feedback(Feedback::notificationSuccess);
        setLoading(false);
        co_return;
    }
    setError(outcome->isEmpty() ? QStringLiteral("Une erreur est survenue.") : *outcome);
    feedback(Feedback::notificationError);
    // A counter changes at each refusal, so the page can react to every one without resetting
    // anything.
    ++m_shakes;
    emit shakesChanged();
    // Comes last, so whoever reacts to the end of the busy state finds the error already set.
    setLoading(false);
}

void EmailFormModel::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

void EmailFormModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void EmailFormModel::feedback(Feedback kind)
{
    if (m_context && m_context->haptics)
        m_context->haptics->feedback(kind);
}

QString EmailFormModel::titleFirstLine() const
{
    return m_kind == Kind::SignIn ? QStringLiteral("Content de") : QStringLiteral("Crée ton");
}

QString EmailFormModel::titleSecondLine() const
{
    return m_kind == Kind::SignIn ? QStringLiteral("te revoir") : QStringLiteral("compte");
}

QString EmailFormModel::subtitle() const
{
    return m_kind == Kind::SignIn ? QStringLiteral("Retrouve tes univers VELMORRA.")
                                  : QStringLiteral("Quatre infos, et tu es dans le jeu.");
}

QString EmailFormModel::identifierCaption() const
{
    return m_kind == Kind::SignIn ? QStringLiteral("E-MAIL OU PSEUDO") : QStringLiteral("E-MAIL");
}

QString EmailFormModel::switchQuestion() const
{
    return m_kind == Kind::SignIn ? QStringLiteral("Pas encore de compte ?") : QStringLiteral("Déjà un compte ?");
}

QString EmailFormModel::switchLink() const
{
    return m_kind == Kind::SignIn ? QStringLiteral("Créer un compte") : QStringLiteral("Se connecter");
}

QString EmailFormModel::submitTitle() const
{
    return m_kind == Kind::SignIn ? QStringLiteral("Se connecter") : QStringLiteral("Créer mon compte");
}

} // namespace velmorra
