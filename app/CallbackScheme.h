#pragma once

#include <QString>

// Makes the desktop open URLs of `scheme` (the Facebook login's callback,
// "fb" + the application id) with this executable. False when the scheme is
// not a plain run of letters and digits or nothing could be registered.
bool registerCallbackScheme(const QString &scheme);
