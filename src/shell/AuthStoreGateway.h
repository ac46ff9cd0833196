#pragma once

#include "shell/AccountGateway.h"

namespace velmorra {

class AuthStore;

// The forms' way into the account store: its thrown errors become the texts
// the error line shows.
class AuthStoreGateway : public AccountGateway {
    Q_OBJECT
public:
    explicit AuthStoreGateway(AuthStore &store, QObject *parent = nullptr);

    QCoro::Task<Outcome> signIn(QString identifier, QString password) override;
    QCoro::Task<Outcome> signUp(QString pseudo, std::optional<QDate> birthDate, QString email,
                                QString password) override;

private:
    AuthStore &m_store;
};

} // namespace velmorra
