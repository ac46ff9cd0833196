#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace velmorra::server {

// The account rules the app applies before it sends a sign-up or a pseudo
// change, checked again here because any client can call the server.
namespace SignupRules {

constexpr int MinimumAge = 13;
constexpr int MinimumPasswordLength = 8;
// A character may carry any number of combining marks, so a pseudo is bounded
// in code units too: room for 20 characters of up to three code units each.
constexpr qsizetype MaximumPseudoCodeUnits = 64;

int characterCount(const QString &text); // user-perceived characters

// 3 to 20 characters, each a letter, a number, "." or "_" by its first code
// point, in at most MaximumPseudoCodeUnits UTF-16 code units. Invisible code
// points (joiners, direction marks, tags, variation selectors) are refused
// too, so two pseudos that look the same cannot both be taken.
bool isValidPseudo(const QString &pseudo);

// Exactly one "@", a non-empty local part, a dotted domain that neither
// begins nor ends with ".", no space.
bool isValidEmail(const QString &email);

// "Toi" names the local player in the app: it and what looks like it.
bool isReservedPseudo(const QString &pseudo);

// "YYYY-MM-DD", a real Gregorian day.
std::optional<QDate> parseBirthDate(const QString &text);

int ageOn(const QDate &birth, const QDate &day); // whole years completed

// A pseudo as it is checked and stored: trimmed, in canonical composition.
QString canonicalPseudo(const QString &text);

// Key under which pseudos and e-mail addresses are unique: canonical
// composition, then case folding.
QString identityKey(const QString &text);

} // namespace SignupRules

} // namespace velmorra::server
