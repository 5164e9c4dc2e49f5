/*
 * Builds the version strings from ZORVEX_VERSION, which the build must define or compilation
 * stops.
 */
#include "cli/CliVersion.h"

#ifndef ZORVEX_VERSION
#error "ZORVEX_VERSION is set by the build from the project version"
#endif

std::string CliVersionText() {
    return std::string("zorvex-cli ") + ZORVEX_VERSION + "\n";
}

std::string CliVersionNumber() {
    return ZORVEX_VERSION;
}
