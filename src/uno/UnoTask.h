#pragma once

#include "core/Clock.h"

#include <coroutine>
#include <functional>
#include <memory>

namespace velmorra {

// The handle of one running engine procedure (a coroutine). QCoro tasks
// cannot be cancelled, so the procedure holds the control block and waits
// through `UnoTaskHandle::wait`: a cancelled wait returns at once (on the
// clock's next turn), and the procedure decides what a cancellation means.
class UnoTaskHandle {
public:
    UnoTaskHandle() = default;
    static UnoTaskHandle make() { return UnoTaskHandle(std::make_shared<Control>()); }

    void cancel();
    bool isCancelled() const { return m_control && m_control->cancelled; }
    bool isValid() const { return bool(m_control); }

    struct Control {
        bool cancelled = false;
        std::function<void()> wake; // ends the pending wait early
    };

    struct Wait {
        Clock *clock;
        qint64 ms;
        std::shared_ptr<Control> control;
        bool await_ready() const noexcept { return control->cancelled; }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const noexcept {}
    };
    // `co_await handle.wait(clock, ms)`.
    Wait wait(Clock &clock, qint64 ms) const { return Wait{&clock, ms, m_control}; }

private:
    explicit UnoTaskHandle(std::shared_ptr<Control> c) : m_control(std::move(c)) {}
    std::shared_ptr<Control> m_control;
};

} // namespace velmorra
