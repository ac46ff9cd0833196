#pragma once

#include <QObject>
#include <QString>

namespace velmorra {

class ShellContext;

// View state of the signed-out side: which page shows, and the short notice
// of the sign-in methods that are not offered yet.
class AuthViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
public:
    enum class Mode { Welcome, SignIn, SignUp };
    Q_ENUM(Mode)

    explicit AuthViewModel(QObject *parent = nullptr);
    AuthViewModel(ShellContext *context, QObject *parent = nullptr);

    static constexpr int noticeMs = 3400;
    static QString noticeText(const QString &provider);

    Mode mode() const { return m_mode; }
    QString notice() const { return m_notice; }

    Q_INVOKABLE void go(velmorra::AuthViewModel::Mode mode);
    // `provider` is the raw value: "apple", "google" or "email".
    Q_INVOKABLE void showProviderNotice(const QString &provider);

signals:
    void modeChanged();
    void noticeChanged();

private:
    void setNotice(const QString &notice);

    ShellContext *m_context;
    Mode m_mode = Mode::Welcome;
    QString m_notice;
};

} // namespace velmorra
