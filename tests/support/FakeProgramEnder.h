#pragma once

#include "platform/ProgramEnder.h"

// Counts the requests to end the program; the test process goes on.
class FakeProgramEnder : public vantor::ProgramEnder {
public:
    int ended = 0;

    void endProgram() override { ++ended; }
};
