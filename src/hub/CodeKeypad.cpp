/*
 * Collects the digits of a room code and runs the join as a coroutine. Digits and erasing from the
 * screen and the physical keyboard meet in press(), submit() decides whether a join may start, and
 * join() awaits the store and reports the outcome. A failure empties the code, and its message
 * stays until the next non-empty key.
 */
#include "hub/CodeKeypad.h"

#include "core/Haptics.h"
#include "games/GamesStore.h"
#include "shell/ShellContext.h"

namespace velmorra {

CodeKeypad::CodeKeypad(QObject *parent)
    : CodeKeypad(ShellContext::current() ? ShellContext::current()->haptics : nullptr, parent)
{
}

CodeKeypad::CodeKeypad(Haptics *haptics, QObject *parent) : QObject(parent), m_haptics(haptics) {}

QString CodeKeypad::subtitle() const
{
    return m_error ? m_errorText : QStringLiteral("Entre le code de 4 chiffres.");
}

void CodeKeypad::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    emit codeChanged();
}

void CodeKeypad::setJoining(bool joining)
{
    m_joining = joining;
    emit joiningChanged();
}

void CodeKeypad::press(const QString &key)
{
    if (key.isEmpty())
        return;
    if (m_haptics)
        m_haptics->feedback(Feedback::selection);
    if (m_error) {
        m_error = false;
        emit errorChanged();
    }
    // On an empty code chopped(0) changes nothing, so setCode() emits nothing. A fifth digit or
    // any other text matches neither branch.
    if (key == erase)
        setCode(m_code.chopped(m_code.isEmpty() ? 0 : 1));
    else if (m_code.size() < length && key.size() == 1 && key.at(0) >= QLatin1Char('0') && key.at(0) <= QLatin1Char('9'))
        setCode(m_code + key);
}

bool CodeKeypad::pressKey(int key, int modifiers)
{
    // With a command modifier the key is a shortcut, not typing.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Keys, not their texts: on some layouts the digits of the main row
    // come with Shift, and the keypad's with Num Lock.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Qt numbers the digit keys in sequence: Key_7 - Key_0 is 7, which gives "7".
        press(QString(QChar(u'0' + (key - Qt::Key_0))));
        return true;
    }
    switch (key) {
    case Qt::Key_Backspace:
        press(erase);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        submit();
        return true;
    }
    return false;
}

void CodeKeypad::submit()
{
    if (!m_store || !complete() || m_joining)
        return;
    join(m_code);
}

// The code is taken by value, so the coroutine holds its own copy while m_code may still be edited
// during the wait.
QCoro::Task<> CodeKeypad::join(QString code)
{
    // This object may be destroyed while the store answers, so the guard is checked before any
    // member is used again.
    QPointer self(this);
    setJoining(true);
    const auto failure = co_await m_store->joinRoom(code);
    if (!self)
        co_return;
    setJoining(false);
    if (!failure) {
        if (m_haptics)
            m_haptics->feedback(Feedback::notificationSuccess);
        co_return;
    }
    if (m_haptics)
        m_haptics->feedback(Feedback::notificationError);
    // The text is set before errorChanged(), which also notifies subtitle.
    m_errorText = *failure;
    m_error = true;
    emit errorChanged();
    // A counter changes on each failure, even on two in a row.
    ++m_shakes;
    emit shakesChanged();
    setCode(QString());
}

} // namespace velmorra
