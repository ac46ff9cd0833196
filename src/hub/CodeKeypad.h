#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmorra {

class GamesStore;
class Haptics;

// The join-by-code sheet: four digits typed on the sheet's own keypad, the
// join, and a failure's message and shake.
class CodeKeypad : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("games/GamesStore.h")
    Q_PROPERTY(velmorra::GamesStore *store MEMBER m_store NOTIFY storeChanged)
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(bool complete READ complete NOTIFY codeChanged)
    Q_PROPERTY(bool error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY errorChanged)
    Q_PROPERTY(int shakes READ shakes NOTIFY shakesChanged)
    Q_PROPERTY(bool joining READ joining NOTIFY joiningChanged)
public:
    static constexpr int length = 4;
    static inline const QString erase = QStringLiteral("⌫");

    // Haptics from the current ShellContext (QML).
    explicit CodeKeypad(QObject *parent = nullptr);
    explicit CodeKeypad(Haptics *haptics, QObject *parent = nullptr);

    QString code() const { return m_code; }
    bool complete() const { return m_code.size() == length; }
    bool error() const { return m_error; }
    QString subtitle() const;
    int shakes() const { return m_shakes; }
    bool joining() const { return m_joining; }

    // A digit, "⌫", or the blank key (which does nothing).
    Q_INVOKABLE void press(const QString &key);
    // Joins with the code typed; nothing while a join is under way.
    Q_INVOKABLE void submit();
    // A key from the physical keyboard (a Qt::Key and its modifiers): a
    // digit, Backspace and Return or Enter act as the keypad's digit, "⌫"
    // and the join button. False for any other key, which is left to others.
    Q_INVOKABLE bool pressKey(int key, int modifiers);

signals:
    void storeChanged();
    void codeChanged();
    void errorChanged();
    void shakesChanged();
    void joiningChanged();

private:
    QCoro::Task<> join(QString code);
    void setCode(const QString &code);
    void setJoining(bool joining);

    QPointer<GamesStore> m_store;
    Haptics *m_haptics = nullptr;
    QString m_code;
    bool m_error = false;
    QString m_errorText = QStringLiteral("Aucun salon ouvert avec ce code.");
    int m_shakes = 0;
    bool m_joining = false;
};

} // namespace velmorra
