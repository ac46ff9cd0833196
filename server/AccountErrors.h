#pragma once

#include "ApiReply.h"

namespace velmorra::server::AccountErrors {

// The app's own texts for the rules it also checks before sending.
ApiReply emptyField();
ApiReply invalidEmail();
ApiReply weakPassword();
ApiReply invalidPseudo();
ApiReply invalidBirthDate();
ApiReply tooYoung();
ApiReply fieldTooLong(const QString &label);

QString invalidPseudoText();
QString pseudoTakenText();

ApiReply pseudoTaken();
ApiReply emailTaken();
ApiReply invalidCredentials();

} // namespace velmorra::server::AccountErrors
