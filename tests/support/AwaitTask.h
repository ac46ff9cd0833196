#pragma once

#include <QEventLoop>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

// Runs a task to its end in a nested event loop and returns its value or
// rethrows its exception (QCoro::waitFor would hang on an exception). Gives
// up after ten seconds so a stuck test fails instead of hanging.
namespace await_detail {
template<typename T>
struct Outcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
};

template<typename T>
QCoro::Task<> drive(QCoro::Task<T> task, Outcome<T> *out)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out->value = true;
        } else {
            out->value = co_await std::move(task);
        }
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
    out->loop.quit();
}
} // namespace await_detail

template<typename T>
T awaitTask(QCoro::Task<T> task)
{
    await_detail::Outcome<T> out;
    auto driver = await_detail::drive(std::move(task), &out);
    if (!out.done) {
        QTimer::singleShot(10000, &out.loop, &QEventLoop::quit);
        out.loop.exec();
    }
    if (!out.done)
        throw std::runtime_error("task did not finish");
    if (out.error)
        std::rethrow_exception(out.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*out.value);
}
