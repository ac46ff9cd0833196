#pragma once

#include <QDateTime>
#include <QString>

namespace velmorra {

class AuthStore {
public:
    static bool isValidPseudo(const QString &pseudo);
    static bool isValidEmail(const QString &email);
    static int age(const QDateTime &birth, const QDateTime &reference);
    static QString dayText(const QDateTime &instant);
};

} // namespace velmorra
