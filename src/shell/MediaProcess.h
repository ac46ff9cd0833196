#pragma once

class QProcess;

namespace velmorra {

// Ends a process of app/media and lets it go once it has ended.
void endMediaProcess(QProcess *process);

} // namespace velmorra
