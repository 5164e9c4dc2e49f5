/*
 * Holds the usage text of each command as a raw string literal and returns the one that matches a
 * command name, falling back to the general text. RunCli prints the text verbatim when --help is
 * given. ParseCliOptions has by then checked only that a named command exists. Nothing here is
 * parsed or validated. The option rules the texts state are checked by the tables in
 * CliOptions.cpp, so a change to a rule there needs the matching sentence here changed by hand.
 */
#include "cli/CliHelp.h"

namespace {

// The general text, returned for --help with no command or with any name CliHelpText does not
// match. Its option lines follow the OPTIONS table in CliOptions.cpp. --verbose and --trace are
// accepted only for info, read, write, restore and diff, and --json only for the eight commands it
// names. --store, --lang, --quiet, --help and --version apply to every command. The four value
// forms it lists are the ones ParseCliOptions splits. The rule that the same radio given twice is
// a usage error is RadioGivenTwice's.
const char* const OVERVIEW = R"(Usage: zorvex-cli COMMAND [OPTIONS]

Programs the mobile VHF radio on a serial port, with the same steps as the desktop program.

Commands:
  ports                                   list the serial ports
  info (--port N | --device PATH)         identify the radio and print its information
  read (--port N | --device PATH) -o FILE.xml [--images DIR]
                                          read the radio into a configuration file
  write (--port N | --device PATH) FILE.xml [--images DIR] [--dry-run]
                                          write a configuration file into the radio
  write FILE.xml --plan PLAN.csv --port A --port B ...
                                          write a fleet: one template, each radio its
                                          own values from the plan (see 'write --help')
  restore BACKUP_DIR|store:N (--port N | --device PATH) [--force]
                                          write a backup back into its radio
  backups [--backup-dir DIR] [--serial N]
                                          list the backups, newest first
  backups --import-folders [DIR]          take backup folders into the history store
  history [--serial N] [--since YYYY-MM-DD] [--limit N]
                                          list the operations recorded, newest first
  diff A B                                compare configurations, image folders or radio
  export FILE.xml OUT.xlsx|OUT.csv        export the channel list to a spreadsheet or CSV
  import FILE.xml IN.csv -o NEW.xml       replace the channels by those of a CSV list
  image build FILE.xml DIR [versions]     build the radio's table images from a configuration
  image parse DIR FILE.xml                make a configuration from table images
  check FILE.xml                          list the problems of a hand-edited configuration
  check --plan PLAN.csv [FILE.xml]        check a fleet plan without a radio

Options of the radio commands:
  -p, --port N       COM port number 1..255 (see 'ports')
  -d, --device PATH  serial device path instead of a port number
  --simulate         use a built-in simulated radio instead of a serial port
  --sim-state FILE   with --simulate: the simulated radio's memory, kept between runs
  --second-type      also accept the alternative programmer identifier
  -v, --verbose      also one line per exchange with the radio on stderr: the request,
                     the reply or its absence, the bytes and the attempt
  --trace            as --verbose, and every frame sent and every run of bytes received
                     in hex with a time stamp in milliseconds, on stderr

Several radios at once: info, read and write take several --port/--device. Every radio is
served in parallel, each log line starts with its port, a summary table (port, serial,
seconds, result; with write --plan also the plan's values) ends the run, and the exit status
is 0 only when every radio succeeded; read's -o and --images then name each radio's file with
{serial} or {port} ({serial} of a radio without one is no-serial-PORT; a radio whose name
another radio of the run has taken fails, the other's file kept); on a terminal each radio
has a progress row below the log lines. The same radio given twice is a usage error.

General options:
  --store URL        the history store: sqlite:PATH or a postgresql:// URI (password,
                     PG* variables, ~/.pgpass and service files as for psql); default
                     $ZORVEX_STORE, else sqlite:$XDG_DATA_HOME/Zorvex_Prog/zorvex.sqlite
                     (~/.local/share/... without it; %APPDATA%\Zorvex_Prog\ on Windows).
                     info, read, write and restore record each run there; write and
                     restore keep their backup there too, before the first write request
  --lang LANG        the language of the operation log's lines and of info's report:
                     en or ru; default $ZORVEX_LANG, else ru. The tool's own messages
                     stay English, and the files written are the same either way
  -q, --quiet        print only errors and warnings (no log lines, no progress bar)
  --json             ports, info, read, write, check, diff, backups, history: one JSON
                     document
                     on stdout (the log lines go to stderr); see the README,
                     "Machine-readable output"
  -h, --help         this text
  -V, --version      print the program's name and version
  --                 ends the options: what follows are file names
Values are given as "--port 5", "--port=5", "-p 5" or "-p5".

write, export and image build refuse a configuration file with problems (see check) unless
--force is given.

Exit status: 0 success; 1 the operation failed (port not opened, link error, a table that
failed to parse, a refused write); 2 usage error; 3 a file could not be read or written.

'zorvex-cli COMMAND --help' describes one command.
)";

// Text for 'ports --help'. In the COMMANDS table ports takes no operand and no radio option. Apart
// from the options open to every command, only --json applies, which is the one option listed
// here.
const char* const PORTS = R"(Usage: zorvex-cli ports

Lists the serial ports, one per line: COM<n>, a tab, the device. For a USB adapter
further tab-separated fields follow: vendor:product ids, manufacturer, product and serial
number, then its /dev/serial/by-id/ name. A port number set to a device that is absent
(ZORVEX_COM<n>) is listed with "missing".

  --json   the list as a JSON document
)";

// Text for 'info --help'. The bracketed alternative mirrors CheckCombination: a radio command
// needs at least one of --port, --device and --simulate, and --simulate excludes the other two.
// Several --port/--device, described in the general text, are allowed for info.
const char* const INFO =
    R"(Usage: zorvex-cli info (--port N | --device PATH | --simulate) [--second-type]

Opens the port, fetches the radio's information blocks and closes the port. Prints the
log lines of the operation, then the radio's information report.
)";

// Text for 'read --help'. The option rules it states come from CliOptions.cpp. -o is required,
// --plan-out refuses an empty name and '-', and --plan-fields without --plan-out is refused. A
// read with no --plan-fields gets the single field ID. With several radios -o must hold {serial}
// or {port}, so '-o -' works only for one radio, and '-o -' together with --json is refused.
const char* const READ =
    R"(Usage: zorvex-cli read (--port N | --device PATH | --simulate) -o FILE.xml
                      [--images DIR] [--second-type]

Reads both channel tables (the second one when the radio has it) and the settings into a
new configuration, makes the radio's frequency-range set current (adding it to the range
list when it is new) and saves the configuration file FILE.xml. The flag captions are the
ones the channel editor gives for the radio's options.

  -o -           write the configuration to standard output; the log lines go to stderr
  --images DIR   also keep the table images exactly as read: channels-0-99.bin,
                 channels-100-199.bin (when the radio has that table) and settings.bin,
                 2048 bytes each. They are kept even when a table fails to parse.
  --plan-out PLAN.csv
                 also write a fleet plan of the radios read: a row per radio (its serial
                 number and the values of the plan's fields), ready for write --plan;
                 a radio without a serial number is left out with a warning
  --plan-fields LIST
                 the plan's fields, comma-separated settings names as the configuration
                 file gives them (default: ID), e.g. ID,Volume,StartChannel

Nothing is saved when the read fails.
)";

// Text for 'write --help'. Following the OPTIONS table's command lists, --dry-run is accepted only
// by write and --plan by write and check. --no-backup, --no-verify, --all-tables and --backup-dir
// are accepted by write and restore, and --backup-dir also by backups. Write takes exactly one
// operand, FILE.xml.
const char* const WRITE =
    R"(Usage: zorvex-cli write (--port N | --device PATH | --simulate) FILE.xml
                       [--images DIR] [--second-type] [--force] [--dry-run]
                       [--no-backup] [--no-verify] [--backup-dir DIR] [--all-tables]
                       [--plan PLAN.csv]

Opens the configuration file as the desktop program does (its range set is added to the
range list and made current; channels outside it are removed, with a warning on stderr),
then writes the channel tables and the settings into the radio. The write is refused when
the radio's frequency ranges differ from the configuration's, when the radio requires
another programmer, or when a table image cannot be built.

Before the first write request the radio's current tables are read and saved as a backup
folder BACKUPS/SERIAL/YYYYMMDD-HHMMSS/ (images, info.txt, radio.xml); a backup that cannot
be saved stops the write with the radio unchanged; the backup is kept in the history store
as well (--store), and a store that cannot be reached stops the write the same way. After
the last write request every table
is read back and compared byte for byte with what was sent. A failed write names the
restore command that brings the previous tables back. A channel table the backup read shows
the radio holds already, byte for byte, is neither written nor verified (the log says so);
the settings table is always written.

  --images DIR      keep the images that were sent (same names as for read)
  --force           write a configuration file that has problems (see check) as it was read
  --dry-run         do everything up to the first write request, print the differences
                    between the radio and the file, write nothing
  --no-backup       write without reading and saving a backup first
  --no-verify       do not read the tables back after writing
  --backup-dir DIR  save backups under DIR instead of the default location
                    ($XDG_DATA_HOME/Zorvex_Prog/backups, ~/.local/share/... without it;
                    %APPDATA%\Zorvex_Prog\backups on Windows)
  --all-tables      write every table, also those the radio holds already
                    (with --no-backup every table is written anyway)
  --plan PLAN.csv   a fleet plan: each radio (one or several --port/--device) is
                    identified and gets FILE.xml, or its row's File, with its row's
                    values; a radio whose serial number is not in the plan, or that has
                    none, is refused with nothing sent while the others go on (exit
                    status 1). The plan is checked as a whole first: with any problem
                    every one is listed and nothing is sent (exit status 3).

The plan is a CSV file (UTF-8, comma, semicolon or tab): a header row, then a row per radio.
Column Serial (required) holds the serial number in decimal as 'info' shows it; every other
column is a settings field named as in the configuration file (ID, Volume, StartChannel,
TxLimit, Squelch_On, ...; yes/no fields 1 or 0), or File: a configuration file relative to
the plan's folder that the radio gets instead of FILE.xml. An empty cell keeps the value of
FILE.xml. Two radios with the same ID are a problem unless --force is given.
)";

// Text for 'restore --help'. The parser only counts its single operand, so a folder and store:N
// are treated alike there. Restore is a radio command but not one of info, read and write, so
// several --port/--device are refused for it.
const char* const RESTORE =
    R"(Usage: zorvex-cli restore BACKUP_DIR|store:N (--port N | --device PATH | --simulate) [--force]
                       [--no-backup] [--no-verify] [--backup-dir DIR] [--second-type]

Identifies the radio and writes the backup's images into it exactly as stored, with a
backup of what the radio holds now before and a verify after. Refused, with nothing sent,
when the radio's serial number is not the backup's (the name of the folder above
BACKUP_DIR), when the radio requires another programmer, or when the backup lacks a table
the radio has, holds one it lacks, or holds a table of another version. store:N names a
backup kept in the history store (see 'backups'), made on this bench or any other.

  --force           also write into a radio with another serial number
  --all-tables      write every table, also those the radio holds already
  --no-backup       write without reading and saving a backup of the radio first
  --no-verify       do not read the tables back after writing
  --backup-dir DIR  save that backup under DIR instead of the default location (see write)
  --second-type     also accept the alternative programmer identifier
)";

// Text for 'backups --help'. backups normally takes no operand; with --import-folders
// CheckCombination lets one operand through as DIR. --serial accepts a decimal number below
// 4294967295, or the word no-serial, which the parser stores as 0xFFFFFFFF.
const char* const BACKUPS = R"(Usage: zorvex-cli backups [--backup-dir DIR] [--serial N] [--json]
       zorvex-cli backups --import-folders [DIR]

Lists the backups, newest first (by the instant of the save, whatever the time zone),
one line each: folder, serial number, date and time, the programming count the radio
reported, used channels (? where an image is damaged, then "damaged:" and why). A missing
folder or an empty list is said on stderr; a folder that cannot be read is an error (exit 3).
Then the backups kept in the history store (--store), each named store:N (date and time in
UTC).

  --backup-dir DIR  the backups under DIR instead of the default location
  --serial N        only the backups of the radio with serial number N (or no-serial)
  --json            the list as one JSON document
  --import-folders  take every backup folder under DIR (default: the backup folder) into
                    the history store with its images, info.txt and radio.xml; a folder
                    taken in before is not added again
)";

// Text for 'history --help'. The parser checks --since only for its shape: ten characters, '-' at
// positions 4 and 7, otherwise digits. It checks --limit as one to nine digits.
const char* const HISTORY =
    R"(Usage: zorvex-cli history [--serial N] [--since YYYY-MM-DD] [--limit N] [--json]

Lists the operations recorded in the history store (--store), newest first, one line each:
time (UTC, with the bench's offset), bench, user, operation, serial number, result, exit
status, port, file, backup and first error line. Records that could not reach the store
yet and wait on this bench are listed too, marked as waiting on this bench.

  --serial N            only the records of the radio with serial number N
  --since YYYY-MM-DD    only the records from that day on (local time)
  --limit N             at most N records
  --json                {"records": [...]} with the keys listed in the README

Exit status: 0 listed, 1 the store could not be reached (waiting records are still listed).
)";

// Text for 'diff --help'. --port, --device and --simulate are accepted only when one of A and B is
// the literal word radio (DiffNeedsRadio); otherwise CheckCombination refuses them. The operands
// are exactly two.
const char* const DIFF =
    R"(Usage: zorvex-cli diff A B [--port N | --device PATH | --simulate] [--json]

Compares two configurations. A and B are each a configuration file, an image folder (as
--images or a backup writes it) or the word radio (identified and read through --port,
--device or --simulate). Prints one line per difference: channel slot, field, old -> new;
settings field, old -> new; the range set; flag captions (image folders carry neither).
With --json the differences are one JSON document.

Exit status: 0 no differences, 1 differences, 2 usage error, 3 a file could not be read.
)";

// Text for 'export --help'. --csv-locale takes only en or ru and sets csvRussian for ru. It is
// accepted for export whatever the output name's extension.
const char* const EXPORT =
    R"(Usage: zorvex-cli export FILE.xml OUT.xlsx [--force]
       zorvex-cli export FILE.xml OUT.csv [--csv-locale en|ru] [--force]

Opens the configuration file and exports its channel list. The format follows the name:
OUT.csv gets a channel list that 'import' reads back, anything else a spreadsheet.

The channel list has a header row, then one row per used slot in slot order, columns
Slot, Number, Rx MHz, Tx MHz, Rx band kHz, Tx band kHz, Rx subtone, Tx subtone,
Rx call tone Hz, Tx call tone Hz, Power low, Power high, Squelch, Active, Scan, Scrambler,
Tx limit, Tx busy, F0 ... F7. It is UTF-8 with a byte-order mark.

  --csv-locale en   commas between columns and decimal points (the default)
  --csv-locale ru   semicolons and decimal commas, as a spreadsheet in a Russian locale
                    opens them directly
)";

// Text for 'import --help'. The form is two operands plus -o, which is required: CheckCombination
// refuses import without -o, and -o/--output is open only to read and import.
const char* const IMPORT = R"(Usage: zorvex-cli import FILE.xml IN.csv -o NEW.xml

Opens the configuration file, replaces its 200 channels by those of the channel list
IN.csv (the form 'export FILE.xml OUT.csv' writes) and saves the result as NEW.xml. The
range set, the settings and the flag captions of FILE.xml are kept; slots the list does not
give are empty.

The separator (comma, semicolon or tab) is taken from the header row, either decimal mark
is accepted, and the columns may stand in any order. Only Slot and Rx MHz are required; a
missing column gives every channel that field's default. Cells:
  Rx MHz, Tx MHz      frequency in MHz, up to 6 decimals; empty for none
  Rx/Tx band kHz      12.5 or 25
  Rx/Tx subtone       empty, a CTCSS tone (67.0) or a DCS code (D023)
  Rx/Tx call tone Hz  400 to 3000; empty for none
  Power low/high      0 to 3; Squelch 1 to 8; Number 0 to 99
  the others          1 or 0

Every row is checked as the desktop program's channel editor checks an entry (frequency
ranges of the range set, channel raster, tone lists, levels). All problems are listed on
stderr, one line each with row, column, value and reason, and then nothing is written
(exit status 3).
)";

// Text for 'check --help', both forms. The parser accepts check with one operand, or with --plan
// and zero or one operand. --force is refused for check unless --plan is given.
const char* const CHECK = R"(Usage: zorvex-cli check FILE.xml [--json]

Opens the configuration file as the other commands do, writes nothing, and prints one line
per problem a hand-edited file can hold, as FILE:LINE: what was found and how it was read:
a value that is not a number, an element the format does not have, a channel slot outside
0-199 or given twice, a file saved as UTF-8 that declares windows-1251; and every channel
removed as outside the file's range set. A file the program wrote has none. With --json
the problems are one JSON document.

Exit status: 0 no problem, 1 problems listed, 3 the file cannot be read.

zorvex-cli check --plan PLAN.csv [FILE.xml] [--force] [--json]

Checks a fleet plan as 'write --plan' does (see 'write --help'), without a radio: one line
per problem with row, column, value and reason, or the number of radios and the fields it
sets; then the configuration files its rows name and FILE.xml, when given, as above. With
--force two radios may share an ID. Exit status 3 with problems in the plan, 1 with problems
in a configuration file, else 0.
)";

// Shared text for 'image build' and 'image parse', since CliHelpText ignores the subcommand.
// ParseVersionText reads a version as one digit, a dot and one digit, stored as major in the high
// byte and minor in the low one, so 1.3 is 0x0103. Each option then allows only the values listed
// here, and '0' only for --channels2-version. When --channels2-version is not given,
// CheckCombination copies --channels-version into it.
const char* const IMAGE = R"(Usage: zorvex-cli image build FILE.xml DIR [--channels-version 1.0|2.0]
                              [--channels2-version 0|1.0|2.0]
                              [--settings-version 1.0|1.1|1.2|1.3] [--force]
       zorvex-cli image parse DIR FILE.xml

image build makes the radio's table images of a configuration file in DIR (a folder that
does not exist yet is made): channels-0-99.bin, channels-100-199.bin (not with
--channels2-version 0) and settings.bin, 2048 bytes each. Nothing is written when an image
cannot be built.

  --channels-version 1.0|2.0        channels 0-99 (default 2.0)
  --channels2-version 0|1.0|2.0     channels 100-199 (default: as channels 0-99)
  --settings-version 1.0|1.1|1.2|1.3  settings (default 1.3)
  --force                           build from a file that has problems (see check)

image parse reads those images from DIR (channels-100-199.bin only when present) into a new
configuration and saves it as FILE.xml, with the current range set of the range list.
)";

} // namespace

// Matches command by exact, case-sensitive comparison. The second parameter is unnamed and unused,
// so every image subcommand gets the same text. An empty command, as for a bare --help, matches
// nothing and yields OVERVIEW. The chosen literal converts into the returned std::string.
std::string CliHelpText(const std::string& command, const std::string&) {
    if (command == "ports") {
        return PORTS;
    }
    if (command == "info") {
        return INFO;
    }
    if (command == "read") {
        return READ;
    }
    if (command == "write") {
        return WRITE;
    }
    if (command == "export") {
        return EXPORT;
    }
    if (command == "restore") {
        return RESTORE;
    }
    if (command == "backups") {
        return BACKUPS;
    }
    if (command == "history") {
        return HISTORY;
    }
    if (command == "diff") {
        return DIFF;
    }
    if (command == "import") {
        return IMPORT;
    }
    if (command == "image") {
        return IMAGE;
    }
    if (command == "check") {
        return CHECK;
    }
    // Any name not matched above, an empty one included, falls through to the general text rather
    // than failing.
    return OVERVIEW;
}
