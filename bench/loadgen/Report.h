#pragma once

#include "Scenario.h"

#include <iosfwd>
#include <string>

namespace vantor::bench {

void printHeader(std::ostream& out);
void printRow(std::ostream& out, const std::string& server, const ScenarioResult& r);
// Why a row failed, one indented line per fault; nothing for a row that passed.
void printFaults(std::ostream& out, const ScenarioResult& r);

} // namespace vantor::bench
