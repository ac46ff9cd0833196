#pragma once

#include "wire/AuthProvider.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace velmorra {

// The signed-in user's record as the back end returns it. Decoding is lenient
// (only "pseudo" is required) but still refuses wrong types.
struct Account {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString pseudo MEMBER pseudo)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString provider READ providerRaw)
    Q_PROPERTY(bool isTest MEMBER isTest)
    Q_PROPERTY(QString birthDate MEMBER birthDate)
    Q_PROPERTY(QString firstName MEMBER firstName)
    Q_PROPERTY(QString lastName MEMBER lastName)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString postalCode MEMBER postalCode)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString country MEMBER country)
    Q_PROPERTY(QStringList profileFields READ profileFields)
    Q_PROPERTY(int filledProfileFields READ filledProfileFields)

public:
    QString id;
    QString pseudo;
    QString email;
    AuthProvider provider = AuthProvider::email;
    bool isTest = false;
    QString birthDate;
    QString firstName;
    QString lastName;
    QString phone;
    QString address;
    QString postalCode;
    QString city;
    QString country;

    // Throws DecodeError.
    static Account fromJson(const QJsonValue &json);
    QJsonObject toJson() const;

    QString providerRaw() const { return rawValue(provider); }
    // firstName, lastName, phone, address, postalCode, city, country.
    QStringList profileFields() const;
    // Fields left non-empty once spaces and tabs (not line breaks) are trimmed.
    int filledProfileFields() const;

    bool operator==(const Account &) const = default;
};

size_t qHash(const Account &account, size_t seed = 0);

} // namespace velmorra
