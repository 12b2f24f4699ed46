#include "ProcessSample.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vantor::bench {

std::optional<ProcessSample> sampleProcess(int pid) {
    const std::string base = "/proc/" + std::to_string(pid);
    std::ifstream stat(base + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return std::nullopt;
    }
    // The command name may hold spaces and parentheses; the fields follow its last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // State is field 3; user and system time are fields 14 and 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) {
            utime = std::stoull(field);
        } else if (n == 15) {
            stime = std::stoull(field);
        }
    }
    std::ifstream statm(base + "/statm");
    unsigned long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) {
        return std::nullopt;
    }
    ProcessSample s;
    s.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    s.residentKb = resident * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE)) / 1024;
    return s;
}

std::optional<MachineSample> sampleMachine() {
    std::ifstream stat("/proc/stat");
    std::string label;
    if (!(stat >> label) || label != "cpu") {
        return std::nullopt;
    }
    // user nice system idle iowait irq softirq steal, then guest time already counted in user.
    MachineSample s;
    unsigned long long value = 0;
    for (int n = 1; n <= 8 && stat >> value; ++n) {
        s.totalTicks += value;
        if (n == 8) {
            s.stolenTicks = value;
        }
    }
    return s;
}

} // namespace vantor::bench
