/*
 * Switches between the signed-out pages and shows a notice that clears itself after a delay. Both
 * setters signal only on a change, while the haptic and the timer run on every call, provided the
 * context supplies them.
 */
#include "shell/AuthViewModel.h"

#include "core/Clock.h"
#include "core/Haptics.h"
#include "shell/ShellContext.h"

namespace velmorra {

AuthViewModel::AuthViewModel(QObject *parent) : AuthViewModel(ShellContext::current(), parent) {}

AuthViewModel::AuthViewModel(ShellContext *context, QObject *parent) : QObject(parent), m_context(context) {}

QString AuthViewModel::noticeText(const QString &provider)
{
    // An unrecognised provider gets the e-mail wording.
    QString word = QStringLiteral("e-mail");
    if (provider == QLatin1String("apple"))
        word = QStringLiteral("Apple");
    else if (provider == QLatin1String("google"))
        word = QStringLiteral("Google");
    return QStringLiteral("Connexion ") + word
        + QStringLiteral(" bientôt disponible. Utilise l'e-mail pour ce prototype.");
}

void AuthViewModel::go(Mode mode)
{
    // The tick comes before the comparison, so choosing the page already shown is still felt.
    if (m_context && m_context->haptics)
        m_context->haptics->selection();
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void AuthViewModel::showProviderNotice(const QString &provider)
{
    // Repeating the same provider leaves the text as it is and signals nothing, but still starts
    // another timer.
    setNotice(noticeText(provider));
    // Every tap runs its own timer and each one clears whatever notice shows
    // when it ends, also a newer one.
    if (m_context && m_context->clock)
        m_context->clock->after(noticeMs, [this] { setNotice({}); }, this);
}

void AuthViewModel::setNotice(const QString &notice)
{
    if (m_notice == notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}

} // namespace velmorra
