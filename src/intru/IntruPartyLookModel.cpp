/*
 * Drives the secret card screen: the texts for the player, which side of the card is up, and the
 * signal that the phone can move on. Tapping the card only flips it, while the button first
 * reveals it and then hides it. That hiding starts a delay on the clock, and done is emitted when
 * it runs out.
 */
#include "intru/IntruPartyLookModel.h"

#include "core/Haptics.h"
#include "intru/IntruPartyContext.h"

namespace velmorra {

IntruPartyLookModel::IntruPartyLookModel(QObject *parent)
    : IntruPartyLookModel(*IntruPartyContext::current()->clock, *IntruPartyContext::current()->haptics, parent)
{
}

IntruPartyLookModel::IntruPartyLookModel(Clock &clock, Haptics &haptics, QObject *parent)
    : QObject(parent), m_clock(&clock), m_haptics(haptics)
{
}

void IntruPartyLookModel::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit inputsChanged();
}

void IntruPartyLookModel::setRole(const QString &role)
{
    if (role == m_role)
        return;
    m_role = role;
    emit inputsChanged();
}

void IntruPartyLookModel::setTheme(const QString &theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    emit inputsChanged();
}

// Without a theme the name stands alone, with no dangling separator.
QString IntruPartyLookModel::kicker() const
{
    if (m_theme.isEmpty())
        return m_name.toUpper();
    return m_name.toUpper() + QStringLiteral(" · THÈME ") + m_theme.toUpper();
}

// Any other role, including an empty one, gets the neutral title, so a player whose role is not
// disclosed sees nothing that hints at it.
QString IntruPartyLookModel::title() const
{
    if (m_role == QLatin1String("fantome"))
        return QStringLiteral("Tu es le Fantôme");
    if (m_role == QLatin1String("intrus"))
        return QStringLiteral("Tu es l'Imposteur");
    return QStringLiteral("Ton mot secret");
}

QString IntruPartyLookModel::subtitle() const
{
    return m_faceUp ? QStringLiteral("Retiens-le, puis cache l'écran.") : QStringLiteral("Touche la carte pour la retourner.");
}

QString IntruPartyLookModel::buttonTitle() const
{
    return m_faceUp ? QStringLiteral("C'est retenu, je cache") : QStringLiteral("Retourner la carte");
}

QString IntruPartyLookModel::buttonSymbol() const
{
    return m_faceUp ? QStringLiteral("eye.slash.fill") : QStringLiteral("arrow.triangle.2.circlepath");
}

void IntruPartyLookModel::tapCard()
{
    // Once the button has begun the hiding, taps on the card can no longer turn it back up.
    if (m_hiding)
        return;
    m_haptics.impact(QStringLiteral("light"));
    m_faceUp = !m_faceUp;
    emit stateChanged();
}

// The button works while the card is being hidden too; the wait started by
// the first hiding is the only one, so `done` comes once, on time.
void IntruPartyLookModel::press()
{
    if (!m_faceUp) {
        m_haptics.impact(QStringLiteral("light"));
        m_faceUp = true;
        emit stateChanged();
        return;
    }
    // The old value must be read before it is overwritten. If the button turns the card up again
    // during the wait and is then pressed once more, waiting is true and no second delay is
    // started.
    const bool waiting = m_hiding;
    m_hiding = true;
    m_faceUp = false;
    emit stateChanged();
    if (m_clock && !waiting)
        m_clock->after(hideMs, [this] { emit done(); }, this);
}

} // namespace velmorra
