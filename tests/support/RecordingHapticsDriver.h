/*
 * Keeps taps and feedback in call order, while two public flags let a test choose what hasEngine()
 * and playTaps() report.
 */
#pragma once

#include "core/Haptics.h"

// Records what would have been felt.
class RecordingHapticsDriver final : public velmorra::HapticsDriver {
public:
    bool engine = false;
    bool engineFails = false;
    QList<QList<velmorra::HapticTap>> patterns;
    QList<velmorra::Feedback> feedbacks;

    bool hasEngine() const override { return engine; }
    bool playTaps(const QList<velmorra::HapticTap> &taps) override
    {
        // A refused pattern is not recorded, so patterns holds only those reported as played.
        if (engineFails)
            return false;
        patterns.append(taps);
        return true;
    }
    void playFeedback(velmorra::Feedback kind) override { feedbacks.append(kind); }
};
