#pragma once

#include <QJsonObject>
#include <QString>

namespace velmorra::server {

// The signed-in user as the app reads it; the id travels as text.
struct Account {
    qint64 id = 0;
    QString pseudo;
    QString email;
    QString provider = QStringLiteral("email");
    bool isTest = false;
    QString birthDate;
    QString firstName;
    QString lastName;
    QString phone;
    QString address;
    QString postalCode;
    QString city;
    QString country;

    QJsonObject toJson() const;
};

// The seven profile fields, stored as sent within ProfileRules' bounds.
struct ProfileDetails {
    QString firstName;
    QString lastName;
    QString phone;
    QString address;
    QString postalCode;
    QString city;
    QString country;
};

} // namespace velmorra::server
