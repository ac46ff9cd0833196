#pragma once

#include <QObject>
#include <QPointer>

namespace velmorra {

class FacebookLink;
class ShareService;

// What the friends screens need of the app beyond the games store: the
// Facebook link and the share service. main() fills one and makes it current
// before loading QML; tests build their own from doubles.
class FriendsContext : public QObject {
    Q_OBJECT
public:
    explicit FriendsContext(QObject *parent = nullptr) : QObject(parent) {}

    FacebookLink *facebook = nullptr;
    ShareService *share = nullptr;

    static FriendsContext *current();
    static void setCurrent(FriendsContext *context);

private:
    static QPointer<FriendsContext> s_current;
};

} // namespace velmorra
