#pragma once

#include <cstdio>
#include <string>

// What a shell command prints on its standard output (all of it; empty when it cannot be
// started). The command's own redirections decide what else comes along.
inline std::string CommandOutput(const std::string& command) {
    std::string output;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) {
            output.append(buffer, n);
        }
        pclose(p);
    }
    return output;
}
