#pragma once

#include "wire/Account.h"

#include <QObject>

// The account store as the games shell reads it: signed in as "Moi".
class SignedInAuth : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
    Q_PROPERTY(velmorra::Account user READ user CONSTANT)
public:
    bool signedIn() const { return true; }
    velmorra::Account user() const
    {
        velmorra::Account a;
        a.id = QStringLiteral("me");
        a.pseudo = QStringLiteral("Moi");
        return a;
    }
};
