#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The test classes of this executable; each file adds its own.
std::vector<std::function<std::unique_ptr<QObject>()>> &testSuites();

template<typename Suite>
struct SuiteRegistration {
    SuiteRegistration() { testSuites().push_back([] { return std::make_unique<Suite>(); }); }
};
