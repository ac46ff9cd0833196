#pragma once

#include <QObject>

namespace velmorra {

// Whether the full-screen veil hides a rotation; the game sessions lay its
// view over themselves.
class OrientationVeil : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)
public:
    using QObject::QObject;
    bool covered() const { return m_covered; }
    void setCovered(bool covered)
    {
        if (m_covered == covered)
            return;
        m_covered = covered;
        emit coveredChanged();
    }

signals:
    void coveredChanged();

private:
    bool m_covered = false;
};

} // namespace velmorra
