#pragma once

namespace velmorra {

class QuizContext;

// Makes `context` the quiz screens' collaborators and the quiz's types known
// to QML under `import Velmorra.Quiz`: the screen model `QuizScreenModel`,
// the `QuizRules` singleton and the enums of `QuizScreenRules`.
void registerQuizQml(QuizContext &context);

} // namespace velmorra
