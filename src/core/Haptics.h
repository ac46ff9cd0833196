#pragma once

#include <QList>
#include <QObject>

#include <optional>

namespace velmorra {

class Defaults;

// One haptic event of a pattern: a transient tap, or a continuous one when it
// has a duration.
struct HapticTap {
    double time;
    float intensity;
    float sharpness;
    std::optional<double> duration;
    bool operator==(const HapticTap &) const = default;
};

// The platform's single feedback kinds, played on their own by screens and as
// the fallback of a pattern where no haptic engine exists.
enum class Feedback {
    selection,
    impactLight,
    impactMedium,
    impactHeavy,
    impactRigid,
    impactSoft,
    notificationSuccess,
    notificationWarning,
    notificationError,
};

class HapticsDriver {
public:
    virtual ~HapticsDriver() = default;
    virtual bool hasEngine() const = 0;
    // False when the engine cannot start or play the taps.
    virtual bool playTaps(const QList<HapticTap> &taps) = 0;
    virtual void playFeedback(Feedback kind) = 0;
};

// Desktops have no haptic hardware: nothing is played.
class SilentHapticsDriver final : public HapticsDriver {
public:
    bool hasEngine() const override { return false; }
    bool playTaps(const QList<HapticTap> &) override { return false; }
    void playFeedback(Feedback) override {}
};

class Haptics : public QObject {
    Q_OBJECT
public:
    enum class Pattern { oneCall, tick, penalty, strike, nudge, victory, defeat };
    Q_ENUM(Pattern)

    Haptics(const Defaults &defaults, HapticsDriver &driver, QObject *parent = nullptr);

    static QList<HapticTap> taps(Pattern pattern);
    static Feedback fallback(Pattern pattern);

    // Both obey the "settings.haptics" switch.
    Q_INVOKABLE void play(velmorra::Haptics::Pattern pattern);
    void feedback(Feedback kind);
    Q_INVOKABLE void selection() { feedback(Feedback::selection); }
    Q_INVOKABLE void impact(const QString &style);         // "light", "medium", "heavy", "rigid", "soft"
    Q_INVOKABLE void notification(const QString &kind);    // "success", "warning", "error"

private:
    bool enabled() const;
    const Defaults &m_defaults;
    HapticsDriver &m_driver;
};

} // namespace velmorra
