/*
 * Runs the registration of each screen area in turn; the shared clock and haptics go on to the
 * intru one and the quiz context to the quiz one.
 */
#include "AppQml.h"

#include "friends/FriendsQml.h"
#include "hub/HubQml.h"
#include "intru/IntruQml.h"
#include "messages/MessagesQml.h"
#include "profile/ProfileQml.h"
#include "quiz/QuizQml.h"
#include "shell/ShellQml.h"
#include "uno/UnoQml.h"

namespace velmorra {

void registerAppQml(Clock &clock, Haptics &haptics, QuizContext &quiz)
{
    registerShellQml();
    registerHubQml();
    registerFriendsQml();
    registerProfileQml();
    registerMessagesQml();
    registerUnoQml();
    registerIntruQml(&clock, &haptics);
    registerQuizQml(quiz);
}

} // namespace velmorra
