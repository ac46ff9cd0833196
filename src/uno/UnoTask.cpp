#include "uno/UnoTask.h"

namespace velmorra {

void UnoTaskHandle::cancel()
{
    if (!m_control || m_control->cancelled)
        return;
    m_control->cancelled = true;
    if (auto wake = std::exchange(m_control->wake, {}))
        wake();
}

void UnoTaskHandle::Wait::await_suspend(std::coroutine_handle<> h)
{
    auto c = control;
    auto timer = clock->after(ms, [c, h] {
        c->wake = {};
        h.resume();
    });
    // Resumed on the clock rather than inside cancel(), so the canceller
    // finishes its own work before the procedure goes on.
    Clock *clk = clock;
    c->wake = [clk, timer, h]() mutable {
        timer.cancel();
        clk->after(0, [h] { h.resume(); });
    };
}

} // namespace velmorra
