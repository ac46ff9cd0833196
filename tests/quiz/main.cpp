/*
 * Runs the suites that static objects registered before main and returns their summed failure
 * counts.
 */
#include <QCoreApplication>
#include <QTest>

#include "suites.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (const auto &run : quizSuites())
        failed += run(argc, argv);
    return failed;
}

QList<QuizSuite> &quizSuites()
{
    // Created on first use, so a registrar in another file can append during static
    // initialisation.
    static QList<QuizSuite> suites;
    return suites;
}
