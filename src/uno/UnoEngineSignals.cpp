// Short-lived signals over the table: banner, burst, penalty mark and the
// "ONE !" flash. A newer value cancels the pending clear of the older one.
#include "uno/UnoEngine.h"

namespace velmorra {

void UnoEngine::showBanner(const QString &text)
{
    m_bannerTask.cancel();
    animate(UnoAnimationHint::spring(0.5, 0.85));
    // Written even when equal, so an identical banner gets its full time.
    m_banner = text;
    emit bannerChanged();
    emit changed();
    m_bannerTask = m_clock.after(1800, [this] {
        animate(UnoAnimationHint::spring(0.5, 0.85));
        setBanner(std::nullopt);
    }, this);
}

void UnoEngine::showBurst(const UnoBurst &burst)
{
    m_burstTask.cancel();
    animate(UnoAnimationHint::spring(0.38, 0.62));
    write(m_burst, std::optional(burst), &UnoEngine::burstChanged);
    m_burstTask = m_clock.after(1150, [this] {
        animate(UnoAnimationHint::easeOut(0.3));
        write(m_burst, std::optional<UnoBurst>(), &UnoEngine::burstChanged);
    }, this);
}

void UnoEngine::showPenalty(const UnoPenaltyFx &fx)
{
    m_penaltyTask.cancel();
    animate(UnoAnimationHint::none());
    write(m_penaltyFx, std::optional(fx), &UnoEngine::penaltyFxChanged);
    m_penaltyTask = m_clock.after(1600, [this] {
        animate(UnoAnimationHint::none());
        write(m_penaltyFx, std::optional<UnoPenaltyFx>(), &UnoEngine::penaltyFxChanged);
    }, this);
}

void UnoEngine::showOne(int seat)
{
    m_oneTask.cancel();
    animate(UnoAnimationHint::spring(0.45, 0.6));
    UnoOneFx fx;
    fx.seat = seat;
    write(m_oneFx, std::optional(fx), &UnoEngine::oneFxChanged);
    if (seat == 0)
        m_haptics.play(Haptics::Pattern::oneCall);
    else
        m_haptics.feedback(Feedback::impactLight);
    m_oneTask = m_clock.after(1700, [this] {
        animate(UnoAnimationHint::easeOut(0.35));
        write(m_oneFx, std::optional<UnoOneFx>(), &UnoEngine::oneFxChanged);
    }, this);
}

} // namespace velmorra
