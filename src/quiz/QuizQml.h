#pragma once

namespace velmorra {

class QuizContext;

// Makes `context` the quiz screens' collaborators and the quiz's types known
// to QML under `import Velmorra.Quiz`: the screen model `QuizScreenModel`,
// the `QuizRules` singleton and the enums of `QuizScreenRules`.
void registerQuizQml(QuizContext &context);
// The types alone, for screens that may show a quiz (the launch registers
// them); the context comes from whoever runs one.
void registerQuizQml();

} // namespace velmorra
