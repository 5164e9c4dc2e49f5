#pragma once

#include <string>

struct FreqRange;
class OperationDriver;

// The failures of radio operations in words, with what to check (English, for the
// command-line tool's error line).

// What arrived instead of a reply, when the radio "did not answer" (link error 24).
enum class NoReplySign {
    Nothing,        // silence
    DamagedReplies, // reply frames that did not decode: the line spoils them
    StrayData,      // bytes that never formed a frame: another device?
};

// "the radio did not answer (link error 24): check the cable, that the radio is switched
// on, and the port" - a text for every code the transfer worker leaves.
std::string LinkFailureText(int code, NoReplySign sign = NoReplySign::Nothing);

// The error line of a radio operation that did not succeed, for every command ("read
// failed: the radio did not answer (link error 24): check ..."); the command's own words for
// a refusal are its own. Empty for a success.
std::string OperationFailureText(const std::string& command, const OperationDriver& driver);

// A range set in megahertz: "33-48.5 MHz" when receive and transmit hold the same ranges,
// else "receive 33-48.5 MHz, transmit 40-44 MHz"; ranges of a direction are separated by
// commas. "none" for an empty set.
std::string RangeSetMhzText(const FreqRange& set);
