#include "TabWalk.h"

#include "ScreenTest.h"

#include <QTest>

namespace {

void type(ScreenTest &screen, char letter)
{
    QTest::keyClick(&screen.view(), letter);
}

void tab(ScreenTest &screen, bool forward)
{
    // What a keyboard sends for Shift+Tab.
    if (forward)
        QTest::keyClick(&screen.view(), Qt::Key_Tab);
    else
        QTest::keyClick(&screen.view(), Qt::Key_Backtab, Qt::ShiftModifier);
}

// Whether the keyboard focus is in `field` or in an item inside it (a
// field's wrapper passes the focus to its input).
bool holdsFocus(ScreenTest &screen, QQuickItem *field)
{
    for (auto *item = screen.view().activeFocusItem(); item; item = item->parentItem()) {
        if (item == field)
            return true;
    }
    return false;
}

} // namespace

QStringList tabThrough(ScreenTest &screen, const QStringList &fields)
{
    auto *first = fields.isEmpty() ? nullptr : screen.find(fields.first());
    if (first && screen.tap(fields.first()) && QTest::qWaitFor([&] { return holdsFocus(screen, first); })) {
        type(screen, 'a');
        for (int i = 1; i < fields.size(); ++i) {
            tab(screen, true);
            type(screen, char('a' + i));
        }
        tab(screen, false);
        type(screen, 'x');
        tab(screen, true);
        tab(screen, true);
        type(screen, 'y');
    }
    QStringList texts;
    for (const auto &name : fields) {
        auto *field = screen.find<QObject>(name);
        texts.append(field ? field->property("text").toString() : QStringLiteral("<missing %1>").arg(name));
    }
    return texts;
}
