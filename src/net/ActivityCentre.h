#pragma once

#include "activity/LiveActivityState.h"
#include "activity/LiveActivityWindow.h"
#include "core/Clock.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWindow;

namespace velmorra {

// Where activities live: the system's list of them for this app.
class ActivityCentre {
public:
    virtual ~ActivityCentre() = default;
    virtual bool activitiesEnabled() const = 0;
    // False when the request is refused.
    virtual bool request(const LiveActivityState &state) = 0;
    // Ends every activity of the app, those of earlier runs included. May be
    // called from another thread than the GUI one.
    virtual void endAll() = 0;
};

// The desktop stand-in: the running activity is a JSON file that the widget
// program watches; ending it removes the file. Beside the state it writes
// where the app's window is, when it knows, for the widget to keep beside it
// and bring it back. Activities can be switched off as the user would in the
// system settings.
class FileActivityCentre final : public ActivityCentre {
public:
    // A window that keeps moving has the file rewritten at most once in this
    // time; the place where it stops is always written.
    static constexpr qint64 windowWriteEveryMs = 200;

    explicit FileActivityCentre(Clock &clock, QString statePath = defaultPath());

    // "<runtime dir>/velmorra/live-activity.json".
    static QString defaultPath();

    void setActivitiesEnabled(bool enabled) { m_enabled = enabled; }
    // Asked at each request for the app's window as it is then.
    void setWindowSource(std::function<std::optional<LiveActivityWindow>()> source) { m_window = std::move(source); }
    // Makes `window` the app's window: the file gives it at each request, and
    // again after it moves, is resized, minimised or shown again while the
    // activity runs, so that the widget follows it. Once the window is
    // destroyed the file gives none.
    void followWindow(QWindow *window);
    bool activitiesEnabled() const override { return m_enabled; }
    bool request(const LiveActivityState &state) override;
    void endAll() override;
    QString statePath() const { return m_path; }

private:
    bool write(const LiveActivityState &state);
    void windowChanged();
    void rewrite();

    Clock &m_clock;
    const QString m_path;
    bool m_enabled = true;
    std::function<std::optional<LiveActivityWindow>()> m_window;
    // The running activity's state, none once ended; guarded with the file,
    // as the ends may run on another thread.
    QMutex m_mutex;
    std::optional<LiveActivityState> m_running;
    // When the file was last written, on the clock; a rewrite for the window
    // waits for the end of `windowWriteEveryMs` from then, and gathers every
    // change until it runs.
    std::optional<qint64> m_lastWrite;
    TimerHandle m_rewrite;
    // Going with the centre, it cuts off the window's signals and the rewrite
    // still due.
    QObject m_windowLink;
};

} // namespace velmorra
