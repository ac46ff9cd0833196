#pragma once

#include <QStringList>

class ScreenTest;

// Fills the text fields `fields` (object names, in reading order) from the
// keyboard as a person does: taps the first and, once it holds the keyboard
// focus, types "a"; then presses Tab before typing "b", "c"… into each next
// one. From the last field a Shift+Tab types "x" where it lands, then two
// Tabs type "y" where they land. Returns the text each field holds afterwards, in the same order;
// "<missing name>" for a field that is not there.
QStringList tabThrough(ScreenTest &screen, const QStringList &fields);
