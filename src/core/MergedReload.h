#pragma once

#include "core/Clock.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace velmorra {

// A reload that live events ask for, merged: at most one run in flight and
// one waiting. A run that has not started yet covers every change told
// before it starts, so a request while one waits adds nothing; a request
// during a run makes one more run after it, so no change is missed. A run
// starts `gapMs` after the previous one ended at the earliest: a burst of
// events costs two runs, and a change shows at most a gap and two runs late.
// The run may outlive this object (a reply on its way); what follows it
// then does nothing.
class MergedReload {
public:
    using Run = std::function<QCoro::Task<>()>;

    MergedReload(Clock &clock, qint64 gapMs, Run run);
    ~MergedReload();
    MergedReload(const MergedReload &) = delete;
    MergedReload &operator=(const MergedReload &) = delete;

    void request();

private:
    struct State;
    static void startWhenDue(const std::shared_ptr<State> &state);
    static QCoro::Task<> drive(std::weak_ptr<State> state);

    std::shared_ptr<State> m_state;
};

} // namespace velmorra
