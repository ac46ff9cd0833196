#include "uno/UnoSpecials.h"

#include "core/Haptics.h"
#include "uno/UnoEffectTexts.h"
#include "uno/UnoEngine.h"
#include "uno/UnoTableServices.h"

#include <QVariantMap>

namespace velmorra {

UnoSpecials::UnoSpecials(QObject *parent) : QObject(parent)
{
    if (auto *services = UnoTableServices::current())
        m_haptics = services->haptics;
}

UnoSpecials::UnoSpecials(UnoEngine *engine, Haptics &haptics, QObject *parent) : QObject(parent), m_haptics(&haptics)
{
    setEngine(engine);
}

void UnoSpecials::setEngine(UnoEngine *engine)
{
    if (m_engine == engine)
        return;
    disconnect(m_watch);
    m_engine = engine;
    if (engine)
        m_watch = connect(engine, &UnoEngine::changed, this, &UnoSpecials::changed);
    emit changed();
}

QList<UnoRule> UnoSpecials::rulesOf(const QStringList &rules)
{
    QList<UnoRule> out;
    for (const auto &id : rules) {
        for (const auto &rule : UnoRule::all()) {
            if (rule.id == id) {
                out.append(rule);
                break;
            }
        }
    }
    return out;
}

UnoSpecials::Availability UnoSpecials::availability(const QString &ruleId) const
{
    if (ruleId == QLatin1String("bluff"))
        return {false, QStringLiteral("Piocher = « je n'ai rien à jouer ». Un adversaire peut t'accuser : accuse-les aussi."), {}};
    if (ruleId == QLatin1String("heist")) {
        if (!m_engine || m_engine->seats().isEmpty() || !m_engine->seats().first().heistReady)
            return {false, QStringLiteral("Déjà utilisé dans cette partie."), {}};
        if (m_engine->canHeist())
            return {true, QStringLiteral("Échange toute ta main avec un adversaire. Il a 5 s pour accepter."),
                    QStringLiteral("Braquer")};
        return {false, QStringLiteral("Une fois par partie, à ton tour, au lieu de jouer."), {}};
    }
    // The breath row reads the turn, the targets and the cards only: the
    // engine checks the rest (phase, drawn card, breath used) at launch.
    if (!m_engine || !m_engine->isMyTurn())
        return {false, QStringLiteral("À ton tour, contre un joueur qui n'a plus qu'une carte."), {}};
    if (m_engine->breathTargets().isEmpty())
        return {false, QStringLiteral("Personne n'a qu'une seule carte pour l'instant."), {}};
    if (m_engine->duelCards().isEmpty())
        return {false, QStringLiteral("Il te faut une carte chiffrée pour le duel."), {}};
    return {true, QStringLiteral("Duel de cartes chiffrées : si sa dernière carte gagne, il gagne la manche."),
            QStringLiteral("Défier")};
}

void UnoSpecials::tapFeedback() const
{
    if (m_haptics)
        m_haptics->selection();
}

void UnoSpecials::act(const QString &ruleId)
{
    if (m_step != Step::menu || availability(ruleId).actionTitle.isEmpty())
        return;
    tapFeedback();
    if (ruleId == QLatin1String("heist")) {
        m_step = Step::heist;
    } else {
        const auto targets = m_engine->breathTargets();
        m_target = targets.isEmpty() ? std::nullopt : std::optional(targets.first());
        m_step = Step::breath;
    }
    emit changed();
}

void UnoSpecials::back()
{
    m_step = Step::menu;
    m_target.reset();
    m_card.reset();
    emit changed();
}

void UnoSpecials::chooseTarget(int seat)
{
    tapFeedback();
    m_target = seat;
    emit changed();
}

void UnoSpecials::chooseCard(const QString &cardId)
{
    if (!m_engine)
        return;
    for (const auto &card : m_engine->duelCards()) {
        if (card.id == cardId) {
            tapFeedback();
            m_card = card;
            emit changed();
            return;
        }
    }
}

void UnoSpecials::rob(int seat)
{
    QPointer<UnoEngine> engine = m_engine;
    emit closeRequested();
    if (engine)
        engine->startHeist(seat);
}

void UnoSpecials::launch()
{
    if (!m_card || !m_target)
        return;
    QPointer<UnoEngine> engine = m_engine;
    const auto target = *m_target;
    const auto card = *m_card;
    emit closeRequested();
    if (engine)
        engine->startDuel(target, card);
}

QString UnoSpecials::step() const
{
    switch (m_step) {
    case Step::heist: return QStringLiteral("heist");
    case Step::breath: return QStringLiteral("breath");
    case Step::menu: break;
    }
    return QStringLiteral("menu");
}

QString UnoSpecials::title() const
{
    switch (m_step) {
    case Step::heist: return QStringLiteral("Le Braquage");
    case Step::breath: return QStringLiteral("Dernier souffle");
    case Step::menu: break;
    }
    return QStringLiteral("Coups spéciaux");
}

QVariantList UnoSpecials::rows() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    for (const auto &rule : rulesOf(m_engine->rules())) {
        const auto a = availability(rule.id);
        out.append(QVariantMap{{QStringLiteral("id"), rule.id},
                               {QStringLiteral("title"), rule.title},
                               {QStringLiteral("symbol"), rule.symbol},
                               {QStringLiteral("available"), a.available},
                               {QStringLiteral("note"), a.note},
                               {QStringLiteral("actionTitle"), a.actionTitle}});
    }
    return out;
}

QVariantList UnoSpecials::heistSeats() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    const auto &seats = m_engine->seats();
    for (int i = 1; i < seats.size(); ++i) {
        const int n = seats.at(i).count();
        out.append(QVariantMap{{QStringLiteral("index"), i},
                               {QStringLiteral("name"), seats.at(i).id},
                               {QStringLiteral("countText"), UnoEffectTexts::cardCount(n)},
                               {QStringLiteral("few"), n < 3}});
    }
    return out;
}

QVariantList UnoSpecials::breathChips() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    const auto targets = m_engine->breathTargets();
    if (targets.size() < 2)
        return out;
    for (int i : targets)
        out.append(QVariantMap{{QStringLiteral("index"), i},
                               {QStringLiteral("name"), UnoEffectTexts::seatName(m_engine->seats(), i)},
                               {QStringLiteral("selected"), m_target == i}});
    return out;
}

QString UnoSpecials::breathLine() const
{
    if (!m_engine)
        return {};
    const auto targets = m_engine->breathTargets();
    if (targets.size() > 1)
        return {};
    const auto t = m_target ? m_target : targets.isEmpty() ? std::nullopt : std::optional(targets.first());
    if (!t)
        return {};
    return UnoEffectTexts::seatName(m_engine->seats(), *t)
           + QStringLiteral(" n'a plus qu'une carte. Choisis la tienne : le chiffre le plus haut l'emporte.");
}

QString UnoSpecials::launchTitle() const
{
    return m_card ? QStringLiteral("Lancer le duel") : QStringLiteral("Choisis une carte");
}

} // namespace velmorra
