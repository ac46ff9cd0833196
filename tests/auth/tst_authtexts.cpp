/*
 * Checks the default pseudo and the French text shown for each listed sign-up error. The error
 * texts are table-driven: errorTexts_data() supplies an error and its expected UTF-8 bytes, and
 * errorTexts() runs once per row.
 */
#include "auth/AuthError.h"
#include "auth/Me.h"

#include <QTest>

using namespace velmorra;

class AuthTextsTests : public QObject {
    Q_OBJECT
private slots:
    // The pseudo is static state shared by the process: the first check needs it untouched, and
    // the last step puts "Toi" back for tests that run later.
    void meStartsAsToiAndFollowsTheStore()
    {
        QCOMPARE(Me::pseudo(), QStringLiteral("Toi"));
        Me::setPseudo(QStringLiteral("Zoé"));
        QCOMPARE(Me::pseudo(), QStringLiteral("Zoé"));
        Me::setPseudo(QStringLiteral("Toi"));
        QCOMPARE(Me::pseudo(), QStringLiteral("Toi"));
    }

    void errorTexts_data()
    {
        QTest::addColumn<AuthError>("error");
        QTest::addColumn<QByteArray>("utf8");
        // Escaped on purpose: the expected bytes do not depend on how this
        // file is saved. Apostrophes are ASCII, the blank before ":" a plain space.
        QTest::newRow("emptyField") << AuthError::emptyField << QByteArray("Remplis tous les champs.");
        // The literal is split after \x27 because a hex escape takes in every hex digit that
        // follows: the "e" of "est" would become part of it. "\xa9" "er" below is split likewise,
        // while "\xa8res" needs no split as "r" is no hex digit.
        QTest::newRow("invalidEmail") << AuthError::invalidEmail
                                      << QByteArray("Cette adresse e-mail n\x27" "est pas valide.");
        QTest::newRow("weakPassword") << AuthError::weakPassword
                                      << QByteArray("Le mot de passe doit faire au moins 8 caract\xc3\xa8res.");
        QTest::newRow("invalidPseudo")
            << AuthError::invalidPseudo
            << QByteArray("Le pseudo doit faire 3 \xc3\xa0 20 caract\xc3\xa8res\x20: lettres, chiffres, point ou tiret bas.");
        QTest::newRow("invalidBirthDate") << AuthError::invalidBirthDate << QByteArray("Choisis ta date de naissance.");
        QTest::newRow("tooYoung") << AuthError::tooYoung
                                  << QByteArray("Tu dois avoir au moins 13 ans pour cr\xc3\xa9" "er un compte.");
    }
    void errorTexts()
    {
        QFETCH(AuthError, error);
        QFETCH(QByteArray, utf8);
        QCOMPARE(userText(error).toUtf8(), utf8);
    }
};

QObject *makeAuthTextsTests()
{
    return new AuthTextsTests;
}

#include "tst_authtexts.moc"
