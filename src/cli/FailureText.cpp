/*
 * Turns the outcome of a radio operation into one English error line with advice on what to check.
 * OperationFailureText picks the text by outcome. For link errors it asks the driver which sign of
 * a missing reply it saw and passes code and sign to LinkFailureText, which looks the code up in
 * LINK_FAILURES. RangeSetMhzText formats a range set through the Mhz and Ranges helpers.
 */
#include "cli/FailureText.h"

#include <cstdio>

#include "link/ComPorts.h"
#include "link/TransferErrors.h"
#include "model/FreqRange.h"
#include "operations/OperationDriver.h"

namespace {

struct LinkFailure {
    int code;
    const char* what;
    const char* check;
};

// Searched linearly by code; a code absent from the table gets the generic link text at the end of
// LinkFailureText.
const LinkFailure LINK_FAILURES[] = {
    {TRANSFER_CHECKSUM, "the radio received a damaged request (checksum error)",
     "check the cable and its plugs, and keep it away from the transmitter's antenna"},
    {TRANSFER_WRONG_REPLY, "the radio's reply did not fit the request",
     "check that the port leads to this radio and that no other program uses the port"},
    {TRANSFER_LENGTH, "a reply of the wrong length arrived",
     "check the cable; the radio's firmware may not suit this program"},
    {TRANSFER_SIGNATURE, "the signature did not match", "try again; check the cable"},
    {TRANSFER_SPEED, "the link speed could not be set", "check the serial adapter and its driver"},
    {TRANSFER_BUFFER, "an operation ran without its buffer",
     "this is a fault of the program: please report it"},
    {TRANSFER_MISMATCH, "the data did not match on comparison", "try again; check the cable"},
    {TRANSFER_NO_REPLY, "the radio did not answer",
     "check the cable, that the radio is switched on, and the port"},
    {TRANSFER_UNKNOWN_COMMAND, "the radio does not know the command",
     "the radio's firmware may not suit this program"},
    {TRANSFER_NOT_AVAILABLE, "the radio says the function is not available",
     "the radio's firmware or options may not allow it"},
    {TRANSFER_DATA, "the radio refused the data (data error)",
     "try again; check that the configuration suits this radio"},
    {TRANSFER_SEQUENCE, "the radio reported a command sequence error",
     "try again; switch the radio off and on if it persists"},
    {TRANSFER_COMPATIBILITY, "the radio reported a compatibility error",
     "the radio's firmware does not suit this program or this configuration"},
    {TRANSFER_OTHER, "the radio reported an error this program does not know",
     "try again; switch the radio off and on if it persists"},
};

// 33000000 -> "33", 48500000 -> "48.5", 41912500 -> "41.9125"
std::string Mhz(uint32_t hz) {
    char text[32];
    // Writes the whole megahertz, then the remainder as six digits, so 41912500 gives "41.912500"
    // before the trailing zeros are dropped. The dot always present stops the trimming there, so
    // 30000000 becomes "30." and then "30".
    std::snprintf(text, sizeof text, "%u.%06u", hz / 1000000, hz % 1000000);
    std::string s = text;
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

std::string Ranges(const uint32_t* begin, const uint32_t* end) {
    std::string text;
    // Stops at the first slot whose begin and end are both zero, so slots after an empty one are
    // not shown. An empty first slot gives "none", and the unit is written once after all ranges.
    for (int i = 0; i < FREQ_RANGE_SLOTS && (begin[i] != 0 || end[i] != 0); ++i) {
        if (!text.empty()) {
            text += ", ";
        }
        text += Mhz(begin[i]) + "-" + Mhz(end[i]);
    }
    return text.empty() ? "none" : text + " MHz";
}

} // namespace

std::string LinkFailureText(int code, NoReplySign sign) {
    const std::string number = "(link error " + std::to_string(code) + ")";
    // A missing reply is told apart by what arrived instead, and both special texts are chosen
    // before the table lookup.
    if (code == TRANSFER_NO_REPLY && sign == NoReplySign::DamagedReplies) {
        return "the radio's replies arrived damaged " + number +
               ": check the cable and its plugs, and keep it away from the transmitter's antenna";
    }
    if (code == TRANSFER_NO_REPLY && sign == NoReplySign::StrayData) {
        return "data arrived on the port, but never a reply " + number +
               ": check that the port leads to the radio and not to another device";
    }
    for (const LinkFailure& f : LINK_FAILURES) {
        if (f.code == code) {
            return std::string(f.what) + " " + number + ": " + f.check;
        }
    }
    return "the link failed " + number + ": check the cable, that the radio is switched on, " +
           "and the port";
}

std::string RangeSetMhzText(const FreqRange& set) {
    const std::string rx = Ranges(set.rx_begin, set.rx_end);
    const std::string tx = Ranges(set.tx_begin, set.tx_end);
    // The directions are compared as text, so two empty directions give the single word "none".
    if (rx == tx) {
        return rx;
    }
    return "receive " + rx + ", transmit " + tx;
}

std::string OperationFailureText(const std::string& command, const OperationDriver& driver) {
    switch (driver.Outcome()) {
    case OperationOutcome::Succeeded:
        return {};
    case OperationOutcome::PortNotOpened: {
        std::string text = "cannot open COM" + std::to_string(driver.port_number);
        if (!driver.OpenError().empty()) {
            text += ": " + driver.OpenError();
        } else if (driver.port_number != 0 && ComPortDevice(driver.port_number).empty()) {
            text += ": no device behind this port number";
        }
        return text;
    }
    case OperationOutcome::LinkError: {
        // Damaged replies are checked first, so when both signs were seen the damaged-replies text
        // wins.
        const NoReplySign sign = driver.DamagedReplies()     ? NoReplySign::DamagedReplies
                                 : driver.DataWithoutReply() ? NoReplySign::StrayData
                                                             : NoReplySign::Nothing;
        return command + " failed: " + LinkFailureText(driver.LinkError(), sign);
    }
    case OperationOutcome::TableError:
        return command + " failed: a table read from the radio did not parse (see the log "
                         "above); the configuration was not saved";
    case OperationOutcome::Refused:
        return command + " refused (see the log)";
    case OperationOutcome::Cancelled:
        // The command name is not part of this text.
        return "interrupted";
    case OperationOutcome::BackupFailed:
        return command +
               " stopped: the backup could not be saved, so nothing was written and "
               "the radio is unchanged (" +
               driver.BackupError() +
               "); when the folder is the problem, --backup-dir DIR saves backups elsewhere";
    case OperationOutcome::VerifyFailed:
        return command + " failed: the radio does not keep what is written (its memory may be "
                         "faulty)";
    // Any outcome not named above gets this generic text.
    default:
        return command + " did not run";
    }
}
