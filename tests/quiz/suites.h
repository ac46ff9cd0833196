#pragma once

#include <QList>
#include <QTest>

#include <functional>

// Each suite file registers one QtTest class; main runs them all.
using QuizSuite = std::function<int(int, char **)>;
QList<QuizSuite> &quizSuites();

template<typename Suite>
struct RegisterQuizSuite {
    RegisterQuizSuite()
    {
        quizSuites().append([](int argc, char **argv) {
            Suite suite;
            return QTest::qExec(&suite, argc, argv);
        });
    }
};
