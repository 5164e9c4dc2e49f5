#pragma once

#include <cstdint>

#include "sim/PtyRadio.h"
#include "sim/RadioIdentity.h"
#include "sim/SimulatedRadio.h"

// A simulated radio with its own serial number on its own pseudo-terminal, reached by the
// tool's process through it.
struct Station {
    explicit Station(uint32_t serial) {
        RadioIdentity id;
        id.serialNumber = serial;
        radio.SetIdentity(id);
    }
    SimulatedRadio radio;
    PtyRadio pty{radio};
};
