#pragma once

#include "intru/IntruTimeline.h"

namespace velmorra {

// A timeline as QML builds it: `kind` is "slap", "reveal" (with `role`) or
// "elimination"; the view calls start() when it comes on screen.
class IntruTimelineQml : public IntruTimeline {
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY roleChanged)
public:
    explicit IntruTimelineQml(QObject *parent = nullptr);

    static void setDefaults(Clock *clock, Haptics *haptics);

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QString role() const { return m_role; }
    void setRole(const QString &role);

signals:
    void kindChanged();
    void roleChanged();

private:
    void rebuild();

    QString m_kind;
    QString m_role;
};

} // namespace velmorra
