#pragma once

#include "net/VelmorraLive.h"
#include "shell/LiveActivityControl.h"

// Lets the app entry drive the Live Activity without knowing the network area.
class LiveActivityBridge final : public velmorra::LiveActivityControl {
public:
    explicit LiveActivityBridge(velmorra::VelmorraLive &live) : m_live(live) {}
    void start() override { m_live.start(); }
    void stop() override { m_live.stop(); }
    void stopAndWait() override { m_live.stopAndWait(); }

private:
    velmorra::VelmorraLive &m_live;
};
