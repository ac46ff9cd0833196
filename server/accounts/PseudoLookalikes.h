#pragma once

#include <QString>

namespace velmorra::server::PseudoLookalikes {

// Two pseudos that would pass for one another on screen share a key: the
// confusable skeleton of Unicode's security mechanisms (UTS #39) of the
// compatibility form, so that fullwidth letters, Roman numerals, letters of
// other scripts and look-alike accents meet the name they copy. Capitals and
// small letters are confusable in different ways (Cyrillic "В" passes for a
// Latin "B", Greek "ν" for a "v"), hence one key in each case, and a third of
// the pseudo in its own case, since a change of case loses what passes for
// what across cases (a capital "I" for a small "l"). A pseudo is a look-alike
// of another when any key is the same. Equal identity keys
// (SignupRules::identityKey) give equal keys in small letters.
struct Keys {
    QString small;
    QString capitals;
    QString asWritten;
};

Keys of(const QString &pseudo);

bool alike(const Keys &a, const Keys &b);

} // namespace velmorra::server::PseudoLookalikes
