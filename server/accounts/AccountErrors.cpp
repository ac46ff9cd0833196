/*
 * Builds the replies for refused account requests, each joining an HTTP status, a fixed code for
 * the program and a French text for the person. Broken input rules give 400, a clash with another
 * account 409, refused credentials 401 and too many attempts 429. The two pseudo texts have
 * functions of their own because the availability check sends them inside a normal reply.
 */
#include "accounts/AccountErrors.h"

#include "accounts/SignupRules.h"

namespace velmorra::server::AccountErrors {

ApiReply emptyField()
{
    return ApiReply::error(400, QStringLiteral("emptyField"), QStringLiteral("Remplis tous les champs."));
}

ApiReply invalidEmail()
{
    return ApiReply::error(400, QStringLiteral("invalidEmail"),
                           QStringLiteral("Cette adresse e-mail n'est pas valide."));
}

ApiReply weakPassword()
{
    return ApiReply::error(400, QStringLiteral("weakPassword"),
                           QStringLiteral("Le mot de passe doit faire au moins 8 caractères."));
}

// The limits are written out in the text, so a change to SignupRules::isValidPseudo must be
// carried over here.
QString invalidPseudoText()
{
    return QStringLiteral("Le pseudo doit faire 3 à 20 caractères : lettres, chiffres, point ou tiret bas.");
}

ApiReply invalidPseudo()
{
    return ApiReply::error(400, QStringLiteral("invalidPseudo"), invalidPseudoText());
}

ApiReply invalidBirthDate()
{
    return ApiReply::error(400, QStringLiteral("invalidBirthDate"), QStringLiteral("Choisis ta date de naissance."));
}

ApiReply tooYoung()
{
    // The age comes from the constant, so the text follows the rule.
    return ApiReply::error(400, QStringLiteral("tooYoung"),
                           QStringLiteral("Tu dois avoir au moins %1 ans pour créer un compte.")
                               .arg(SignupRules::MinimumAge));
}

ApiReply fieldTooLong(const QString &label)
{
    return ApiReply::error(400, QStringLiteral("fieldTooLong"),
                           QStringLiteral("Le champ «\u00A0%1\u00A0» est trop long.").arg(label));
}

QString pseudoTakenText()
{
    return QStringLiteral("Ce pseudo est déjà pris.");
}

ApiReply pseudoTaken()
{
    return ApiReply::error(409, QStringLiteral("pseudoTaken"), pseudoTakenText());
}

ApiReply emailTaken()
{
    return ApiReply::error(409, QStringLiteral("emailTaken"),
                           QStringLiteral("Un compte existe déjà avec cette adresse e-mail."));
}

// The text names both the identifier and the password, so it does not tell which was wrong.
ApiReply invalidCredentials()
{
    return ApiReply::error(401, QStringLiteral("invalidCredentials"),
                           QStringLiteral("Identifiant ou mot de passe incorrect."));
}

ApiReply tooManyAttempts(qint64 waitMs)
{
    auto reply = ApiReply::error(429, QStringLiteral("tooManyAttempts"),
                                 QStringLiteral("Trop de tentatives. Réessaie dans quelques minutes."));
    // Rounded up so that a client that obeys does not return too early: 1 ms gives 1, 1000 ms
    // gives 1 and 1001 ms gives 2.
    reply.headers.append({"Retry-After", QByteArray::number((waitMs + 999) / 1000)});
    return reply;
}

} // namespace velmorra::server::AccountErrors
