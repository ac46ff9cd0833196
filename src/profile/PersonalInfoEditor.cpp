/*
 * Holds an editable copy of the account's personal details and pseudo, and saves what differs from
 * the account. load() fills the copy once; each pseudo edit then goes through checkPseudo(), which
 * settles simple cases itself and leaves the others to a delayed runCheck(). save() starts
 * runSave(), which sends the pseudo first and the details second, then refills the copy from the
 * account. Both coroutines can outlive the editor, so they test a QPointer after waiting, before
 * touching members.
 */
#include "profile/PersonalInfoEditor.h"

#include "auth/AuthError.h"
#include "core/Haptics.h"
#include "net/ApiError.h"
#include "profile/ProfileContext.h"
#include "profile/ProfileTexts.h"

#include <QMetaEnum>

namespace velmorra {

namespace {

// Compares in composed form, so an "é" typed as one character equals an "e" followed by a
// combining accent and does not count as a change.
bool sameText(const QString &a, const QString &b)
{
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

} // namespace

PersonalInfoEditor::PersonalInfoEditor(QObject *parent) : QObject(parent)
{
    if (auto *context = ProfileContext::current())
        setServices(context->auth, context->clock, context->haptics);
}

void PersonalInfoEditor::setServices(AuthStore *auth, Clock *clock, Haptics *haptics)
{
    // Drops the link to the previous store, which would otherwise keep emitting changed() here
    // after a swap.
    disconnect(m_userConnection);
    m_auth = auth;
    m_clock = clock;
    m_haptics = haptics;
    if (m_auth)
        m_userConnection = connect(m_auth, &AuthStore::userChanged, this, &PersonalInfoEditor::changed);
    emit changed();
}

void PersonalInfoEditor::setStore(GamesStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    emit changed();
}

QString PersonalInfoEditor::accountPseudo() const
{
    return m_auth && m_auth->user() ? m_auth->user()->pseudo : QString();
}

AuthStore::ProfileDetails PersonalInfoEditor::original() const
{
    return m_auth && m_auth->user() ? AuthStore::ProfileDetails::of(*m_auth->user()) : AuthStore::ProfileDetails();
}

bool PersonalInfoEditor::pseudoChanged() const
{
    return !sameText(m_pseudo.trimmed(), accountPseudo());
}

bool PersonalInfoEditor::hasChanges() const
{
    // A changed pseudo counts only once it is confirmed free; while it is being checked or
    // refused, only a changed detail makes this true.
    if (pseudoChanged() && m_state == PseudoState::free)
        return true;
    const auto o = original();
    return !sameText(m_details.firstName, o.firstName) || !sameText(m_details.lastName, o.lastName)
        || !sameText(m_details.phone, o.phone) || !sameText(m_details.address, o.address)
        || !sameText(m_details.postalCode, o.postalCode) || !sameText(m_details.city, o.city)
        || !sameText(m_details.country, o.country);
}

QString PersonalInfoEditor::pseudoStateName() const
{
    return QString::fromLatin1(QMetaEnum::fromType<PseudoState>().valueToKey(int(m_state)));
}

QString PersonalInfoEditor::pseudoStatus() const
{
    switch (m_state) {
    case PseudoState::problem:
        return m_problem;
    case PseudoState::free:
        return QStringLiteral("Ce pseudo est disponible.");
    default:
        return {};
    }
}

QString PersonalInfoEditor::email() const
{
    return m_auth && m_auth->user() ? m_auth->user()->email : QString();
}

QString PersonalInfoEditor::birthText() const
{
    return m_auth && m_auth->user() ? ProfileTexts::birthText(m_auth->user()->birthDate) : QString();
}

void PersonalInfoEditor::load()
{
    // Loading happens once, so a repeated call does not overwrite what has been typed.
    if (m_loaded)
        return;
    m_loaded = true;
    m_details = original();
    setPseudo(accountPseudo());
    emit changed();
}

void PersonalInfoEditor::setDetail(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

void PersonalInfoEditor::setPseudo(const QString &pseudo)
{
    // An identical text keeps the current verdict instead of starting another check.
    if (m_pseudo == pseudo && m_loaded)
        return;
    m_pseudo = pseudo;
    checkPseudo();
    emit changed();
}

void PersonalInfoEditor::setState(PseudoState state, const QString &problem)
{
    m_state = state;
    m_problem = problem;
    emit changed();
}

void PersonalInfoEditor::checkPseudo()
{
    // Cancelling stops a check still waiting for its delay; the new generation makes one whose
    // request is already out discard its answer.
    m_check.cancel();
    const quint64 generation = ++m_checkGeneration;
    const QString name = m_pseudo.trimmed();
    // Tested before emptiness, so an empty field with no signed-in user is unchanged, not a
    // problem.
    if (sameText(name, accountPseudo())) {
        setState(PseudoState::unchanged);
        return;
    }
    if (name.isEmpty()) {
        setState(PseudoState::problem, QStringLiteral("Choisis un pseudo."));
        return;
    }
    setState(PseudoState::checking);
    // Each edit restarts the delay, so a burst of typing leads to one request, for the last name.
    if (m_clock)
        m_check = m_clock->after(checkDelayMs, [this, generation, name] { runCheck(generation, name); }, this);
}

QCoro::Task<> PersonalInfoEditor::runCheck(quint64 generation, QString name)
{
    QPointer self(this);
    if (!m_auth)
        co_return;
    std::optional<AuthStore::PseudoCheck> answer;
    // An exception leaves `answer` empty, which becomes the "Réessaie" message below; that keeps a
    // failed request apart from a name that is taken.
    try {
        answer = co_await m_auth->checkPseudo(name);
    } catch (...) {
    }
    // A later change has started its own check: this answer is stale.
    if (!self || generation != m_checkGeneration)
        co_return;
    if (!answer)
        setState(PseudoState::problem, QStringLiteral("Impossible de vérifier. Réessaie."));
    else if (answer->available)
        setState(PseudoState::free);
    else
        setState(PseudoState::problem, answer->message.value_or(QStringLiteral("Pseudo indisponible.")));
}

void PersonalInfoEditor::save()
{
    if (!hasChanges() || m_saving)
        return;
    m_error.clear();
    // Raised before the coroutine starts, so a second save() returns at once; each path of
    // runSave() that still has an editor lowers it again.
    m_saving = true;
    emit changed();
    runSave();
}

QCoro::Task<> PersonalInfoEditor::runSave()
{
    QPointer self(this);
    // A changed pseudo not confirmed free stops the save before any request;
    // its row already says why.
    const bool sendPseudo = pseudoChanged();
    // This happens when a detail also changed: with a new city and a pseudo still being checked,
    // hasChanges() lets save() through, yet neither is sent.
    if (sendPseudo && m_state != PseudoState::free) {
        m_saving = false;
        emit changed();
        co_return;
    }
    std::optional<QString> failure;
    bool taken = false;
    try {
        if (sendPseudo && m_auth) {
            co_await m_auth->changePseudo(m_pseudo);
            if (!self)
                co_return;
            // The rename has gone through by now, and a failure of updateProfile() below does not
            // undo it.
            setState(PseudoState::unchanged);
        }
        if (m_auth)
            co_await m_auth->updateProfile(m_details);
    } catch (const ApiError &e) {
        // The handlers fill only locals, because the editor may have been destroyed during the
        // wait; members are touched after the `self` test.
        failure = e.text();
        taken = e.kind == ApiError::Kind::server && e.code == QStringLiteral("pseudoTaken");
    } catch (AuthError e) {
        failure = userText(e);
    } catch (...) {
        failure = QStringLiteral("Impossible d'enregistrer. Réessaie.");
    }
    if (!self)
        co_return;
    if (failure) {
        // An error without text gets the general message, so a failed save never leaves m_error
        // empty.
        m_error = failure->isEmpty() ? QStringLiteral("Impossible d'enregistrer. Réessaie.") : *failure;
        // The pseudo's own row shows the refusal too, and leaving the free state keeps the same
        // name from being sent again before a new check.
        if (taken)
            setState(PseudoState::problem, QStringLiteral("Ce pseudo est déjà pris."));
        if (m_haptics)
            m_haptics->notification(QStringLiteral("error"));
        m_saving = false;
        emit changed();
        co_return;
    }
    if (m_haptics)
        m_haptics->notification(QStringLiteral("success"));
    if (m_store)
        m_store->showToast(QStringLiteral("Profil mis à jour."));
    // Taking the account's values back makes the details equal to original(), so they no longer
    // count as changes. Without a user the typed pseudo is left alone.
    m_details = original();
    if (m_auth && m_auth->user())
        setPseudo(accountPseudo());
    m_saving = false;
    emit changed();
}

} // namespace velmorra
