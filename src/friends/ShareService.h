#pragma once

#include <QString>

#include <optional>

namespace velmorra {

// Hands a text to whatever the platform offers to share it. Returns what the
// user is to be told about it, if anything.
class ShareService {
public:
    virtual ~ShareService() = default;
    virtual std::optional<QString> share(const QString &text) = 0;
};

// Desktops have no share sheet: the text goes to the clipboard, and the user
// is told so.
class ClipboardShare final : public ShareService {
public:
    static const QString copiedText;
    std::optional<QString> share(const QString &text) override;
};

} // namespace velmorra
