#pragma once

#include "activity/LiveActivityState.h"

#include <QFileSystemWatcher>
#include <QObject>

#include <optional>

namespace velmorra {

// Follows the activity's state file: `shown` while the file holds a readable
// state, with its label. It watches the file's folder, so that a state
// written later (or written anew by an atomic rename) is seen too.
class LiveStateWatcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
public:
    explicit LiveStateWatcher(QString path, QObject *parent = nullptr);

    bool shown() const { return m_state.has_value(); }
    QString label() const { return m_state ? m_state->label : QString(); }
    // Reads the file again now.
    void refresh();

signals:
    void changed();

private:
    void watch();

    QString m_path;
    QFileSystemWatcher m_watcher;
    std::optional<LiveActivityState> m_state;
};

} // namespace velmorra
