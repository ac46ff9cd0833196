#pragma once

#include "hub/Clipboard.h"

#include <QStringList>

// Keeps what the screens copy, in order.
class RecordingClipboard final : public velmorra::Clipboard {
public:
    QStringList texts;
    void setText(const QString &text) override { texts.append(text); }
};
