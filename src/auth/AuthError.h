#pragma once

#include <QString>

namespace velmorra {

// Sign-up refuses anyone younger than this, in whole years.
inline constexpr int minimumAge = 13;

// Local validation failures of the sign-in and sign-up forms.
enum class AuthError { emptyField, invalidEmail, weakPassword, invalidPseudo, invalidBirthDate, tooYoung };

// The French text shown under the form.
QString userText(AuthError error);

} // namespace velmorra
