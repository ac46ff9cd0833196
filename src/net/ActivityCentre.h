#pragma once

#include "activity/LiveActivityState.h"
#include "activity/LiveActivityWindow.h"

#include <QString>

#include <functional>
#include <optional>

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
// where the app's window is, when it knows, for the widget to sit on it and
// bring it back. Activities can be switched off as the user would in the
// system settings.
class FileActivityCentre final : public ActivityCentre {
public:
    explicit FileActivityCentre(QString statePath = defaultPath());

    // "<runtime dir>/velmorra/live-activity.json".
    static QString defaultPath();

    void setActivitiesEnabled(bool enabled) { m_enabled = enabled; }
    // Asked at each request for the app's window as it is then.
    void setWindowSource(std::function<std::optional<LiveActivityWindow>()> source) { m_window = std::move(source); }
    bool activitiesEnabled() const override { return m_enabled; }
    bool request(const LiveActivityState &state) override;
    void endAll() override;
    QString statePath() const { return m_path; }

private:
    const QString m_path;
    bool m_enabled = true;
    std::function<std::optional<LiveActivityWindow>()> m_window;
};

} // namespace velmorra
