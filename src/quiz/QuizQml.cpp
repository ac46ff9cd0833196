/*
 * Registers the quiz's C++ types with the QML engine, once per process, and can first set the
 * context the screens work with.
 */
#include "quiz/QuizQml.h"

#include "quiz/QuizContext.h"
#include "quiz/QuizRulesQml.h"
#include "quiz/QuizScreen.h"
#include "quiz/QuizScreenRules.h"

#include <QQmlEngine>

namespace velmorra {

void registerQuizQml(QuizContext &context)
{
    // Set before anything can be created from QML, since a QuizScreen made there takes
    // QuizContext::current() in its constructor.
    QuizContext::setCurrent(&context);
    registerQuizQml();
}

void registerQuizQml()
{
    // Both overloads may be called repeatedly; the types are registered only the first time.
    static bool done = false;
    if (done)
        return;
    done = true;

    constexpr auto uri = "Velmorra.Quiz";
    qmlRegisterType<QuizScreen>(uri, 1, 0, "QuizScreenModel");
    qmlRegisterUncreatableType<QuizEngine>(uri, 1, 0, "QuizEngine", QStringLiteral("Owned by the screen model"));
    qmlRegisterUncreatableType<QuizSeatModel>(uri, 1, 0, "QuizSeatModel", QStringLiteral("Owned by the screen model"));
    qmlRegisterUncreatableType<QuizRankingModel>(uri, 1, 0, "QuizRankingModel",
                                                 QStringLiteral("Owned by the screen model"));
    qmlRegisterUncreatableMetaObject(QuizScreenRules::staticMetaObject, uri, 1, 0, "QuizScreenRules",
                                     QStringLiteral("Enums only"));
    // The QML engine takes ownership of the returned object.
    qmlRegisterSingletonType<QuizRulesQml>(uri, 1, 0, "QuizRules", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new QuizRulesQml;
    });
}

} // namespace velmorra
