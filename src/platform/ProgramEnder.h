#pragma once

namespace vantor {

// Ends the program: the application leaves its event loop. Tests use a fake that only
// records the call, so one test process can watch several clients end.
class ProgramEnder {
public:
    virtual ~ProgramEnder() = default;
    virtual void endProgram() = 0;
};

} // namespace vantor
