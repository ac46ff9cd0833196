#pragma once

#include <QString>

namespace velmorra {

// Where the lobby puts the room code and, on a desktop, the share text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
};

// The system clipboard, as plain text.
class SystemClipboard final : public Clipboard {
public:
    void setText(const QString &text) override;
};

} // namespace velmorra
