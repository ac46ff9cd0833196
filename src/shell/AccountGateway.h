#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace velmorra {

// What the sign-in forms ask of the account store. Each operation resolves
// to nothing on success, or to the failure's French text; an empty text
// means a failure that carried no description.
class AccountGateway : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    using Outcome = std::optional<QString>;

    virtual QCoro::Task<Outcome> signIn(QString identifier, QString password) = 0;
    virtual QCoro::Task<Outcome> signUp(QString pseudo, std::optional<QDate> birthDate, QString email,
                                        QString password) = 0;
};

} // namespace velmorra
