#pragma once

#include "activity/LiveActivityFile.h"

#include <QFileSystemWatcher>
#include <QObject>

#include <optional>

namespace velmorra {

// Follows the activity's state file: `shown` while the file holds a readable
// state, with its label, and the app's window when the file gives it. It
// watches the file's folder, so that a state written later (or written anew
// by an atomic rename) is seen too.
class LiveStateWatcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
public:
    explicit LiveStateWatcher(QString path, QObject *parent = nullptr);

    bool shown() const { return m_file.has_value(); }
    QString label() const { return m_file ? m_file->state.label : QString(); }
    std::optional<LiveActivityWindow> appWindow() const { return m_file ? m_file->window : std::nullopt; }
    // Reads the file again now.
    void refresh();

signals:
    void changed();

private:
    void watch();

    QString m_path;
    QFileSystemWatcher m_watcher;
    std::optional<LiveActivityFile> m_file;
};

} // namespace velmorra
