#pragma once

#include "platform/ProgramEnder.h"

namespace vantor {

// Leaves the application's event loop. The quit is queued, so it also works when asked
// for before the event loop has started (the instance check runs while the first window
// is being built): the loop starts, sees the request and ends.
class QtProgramEnder : public ProgramEnder {
public:
    void endProgram() override;
};

} // namespace vantor
