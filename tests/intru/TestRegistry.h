#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The test classes of this executable, run one after the other by main().
using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory> &testRegistry();

#define INTRU_REGISTER_TEST(Class)                                                                  \
    static const bool registered##Class = [] {                                                      \
        testRegistry().push_back([] { return std::make_unique<Class>(); });                         \
        return true;                                                                                \
    }();
