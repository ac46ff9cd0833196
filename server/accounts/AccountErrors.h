#pragma once

#include "http/ApiReply.h"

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
ApiReply tooManyAttempts(qint64 waitMs); // with the wait in Retry-After, in whole seconds

} // namespace velmorra::server::AccountErrors
