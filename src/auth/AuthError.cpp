/*
 * Maps each sign-up or login input error to the French sentence shown to the user.
 */
#include "auth/AuthError.h"

namespace velmorra {

QString userText(AuthError error)
{
    // With no default label, compilers can warn when a new enumerator has no text here.
    switch (error) {
    case AuthError::emptyField:
        return QStringLiteral("Remplis tous les champs.");
    case AuthError::invalidEmail:
        return QStringLiteral("Cette adresse e-mail n'est pas valide.");
    case AuthError::weakPassword:
        return QStringLiteral("Le mot de passe doit faire au moins 8 caractères.");
    case AuthError::invalidPseudo:
        return QStringLiteral("Le pseudo doit faire 3 à 20 caractères : lettres, chiffres, point ou tiret bas.");
    case AuthError::invalidBirthDate:
        return QStringLiteral("Choisis ta date de naissance.");
    case AuthError::tooYoung:
        // The age comes from minimumAge, so the message follows the constant.
        return QStringLiteral("Tu dois avoir au moins %1 ans pour créer un compte.").arg(minimumAge);
    }
    // Reached only by a value outside the cases above, which gets an empty string.
    return {};
}

} // namespace velmorra
