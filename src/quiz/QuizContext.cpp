/*
 * Bundles references to the services a quiz needs and holds the current bundle, without taking
 * ownership of it.
 */
#include "quiz/QuizContext.h"

#include "quiz/QuizDraw.h"

#include <QRandomGenerator>

namespace velmorra {

// Becomes null when the context is destroyed, so current() does not return a dangling pointer.
QPointer<QuizContext> QuizContext::s_current;

QuizContext::QuizContext(Clock &clock, Haptics &haptics, QuizDraw &draw, QRandomGenerator &random,
                         QuizEngine::Send send, QObject *parent)
    : QObject(parent), clock(clock), haptics(haptics), draw(draw), random(random), send(std::move(send))
{
}

QuizDraw &QuizContext::appDraw()
{
    // Built on the first call; all callers share this draw and its recent list.
    static QuizDraw draw(QuizBank::shipped(), QuizDraw::processRecent(), *QRandomGenerator::global());
    return draw;
}

QuizContext *QuizContext::current()
{
    return s_current;
}

void QuizContext::setCurrent(QuizContext *context)
{
    s_current = context;
}

} // namespace velmorra
