#pragma once

#include <QObject>

namespace velmorra {

class ShellContext;

// The app entry's flags: when the screens under the splash play their
// entrance, when the splash leaves for good, and the Live Activity as the
// window leaves and regains the foreground.
class AppEntry : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn WRITE setSignedIn NOTIFY signedInChanged)
    Q_PROPERTY(bool revealed READ revealed NOTIFY revealedChanged)
    Q_PROPERTY(bool hubRevealed READ hubRevealed NOTIFY hubRevealedChanged)
    Q_PROPERTY(bool splashGone READ splashGone NOTIFY splashGoneChanged)
public:
    enum class Phase { Active, Inactive, Background };
    Q_ENUM(Phase)

    static constexpr int hubRevealDelayMs = 200;

    explicit AppEntry(QObject *parent = nullptr);
    AppEntry(ShellContext *context, QObject *parent = nullptr);

    bool signedIn() const { return m_signedIn; }
    // The first value is the starting state; only later changes count as a
    // sign-in or sign-out.
    void setSignedIn(bool signedIn);
    bool revealed() const { return m_revealed; }
    bool hubRevealed() const { return m_hubRevealed; }
    bool splashGone() const { return m_splashGone; }

    Q_INVOKABLE void splashFadeStarted();
    Q_INVOKABLE void splashFinished();
    // Called on each change of the window's phase, never for its first value.
    Q_INVOKABLE void scenePhaseChanged(velmorra::AppEntry::Phase phase);
    // The desktop's application state: losing focus is inactive, hidden or
    // suspended is background.
    Q_INVOKABLE void applicationStateChanged(int state);
    static Phase phaseFor(Qt::ApplicationState state);

signals:
    void signedInChanged();
    void revealedChanged();
    void hubRevealedChanged();
    void splashGoneChanged();

private:
    void setHubRevealed(bool revealed);

    ShellContext *m_context;
    bool m_signedIn = false;
    bool m_hasSignedIn = false;
    bool m_revealed = false;
    bool m_hubRevealed = false;
    bool m_splashGone = false;
};

} // namespace velmorra
