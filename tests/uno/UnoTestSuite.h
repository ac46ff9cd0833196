/*
 * Collects test classes from several source files into one list of runnable functions. The macro
 * adds an entry during static initialisation, and each entry builds its suite only when it is run.
 */
#pragma once

#include <QTest>

#include <functional>

// Reached through a function so the list exists whichever source file registers first; a plain
// global could still be unconstructed then.
QList<std::function<int(int, char **)>> &unoTestSuites();

// Adds a test class to the one test executable of the card game.
#define UNO_TEST_SUITE(Class)                                                                                          \
    static const bool registered##Class = [] {                                                                         \
        unoTestSuites().append([](int argc, char **argv) {                                                             \
            Class suite;                                                                                               \
            return QTest::qExec(&suite, argc, argv);                                                                   \
        });                                                                                                            \
        return true;                                                                                                   \
    }();
