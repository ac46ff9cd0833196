/*
 * Makes the messages screens' types known to QML as one module, version 1.0; it has to run before
 * an engine loads QML that imports them.
 */
#include "messages/MessagesQml.h"

#include "messages/AnimatedGif.h"
#include "messages/ChatPage.h"
#include "messages/ConversationsPage.h"
#include "messages/GifPicker.h"
#include "messages/MessagesFacts.h"
#include "messages/NotificationsPanel.h"

#include <QQmlEngine>

namespace velmorra {

void registerMessagesQml()
{
    // Lets a second call return at once, with nothing registered twice.
    static bool done = false;
    if (done)
        return;
    done = true;

    constexpr auto uri = "Velmorra.Messages";
    // The engine calls this on the first use of Messages and owns the object it returns.
    qmlRegisterSingletonType<MessagesFacts>(uri, 1, 0, "Messages", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new MessagesFacts;
    });
    qmlRegisterType<ChatPage>(uri, 1, 0, "ChatPage");
    qmlRegisterType<ConversationsPage>(uri, 1, 0, "ConversationsPage");
    qmlRegisterType<GifPicker>(uri, 1, 0, "GifPicker");
    qmlRegisterType<NotificationsPanel>(uri, 1, 0, "NotificationsPanel");
    qmlRegisterType<AnimatedGif>(uri, 1, 0, "AnimatedGifItem");
}

} // namespace velmorra
