#pragma once

// lumora-cli: the editor's headless companion. Every command exits 0 on success; a
// failure prints one line to standard error and exits 1; a command line it does not
// understand prints usage and exits 2. A command that saved its output and then could
// not print what it did (a closed pipe, a full disk) exits 5: the output is written; so
// do check and diff when what they print does not all get out.

#include <iosfwd>
#include <string>
#include <vector>

namespace lumora::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
// check: errors found (1), only warnings (3); diff: the shows differ (1). A check or diff
// that cannot read its shows fails with the usual line and 4, so no script takes a
// missing file for a finding.
inline constexpr int kExitCheckErrors = 1;
inline constexpr int kExitCheckWarnings = 3;
inline constexpr int kExitDiffers = 1;
inline constexpr int kExitTrouble = 4;
// What the command printed did not all reach standard output: after merge or ascii import
// saved their output (the file is written), or from check and diff (whose 1 is an answer).
inline constexpr int kExitNotPrinted = 5;
inline constexpr int kExitSavedNotPrinted = kExitNotPrinted;

// Runs one command line (args without the program's name). JSON and summaries go to
// out, messages to err; `build -` reads its JSON from in.
// errIsTerminal: err is a terminal, where diskette transfers draw a progress line.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           bool errIsTerminal = false);

// The usage text, ending with a line break.
std::string UsageText();
// The usage of one command (words: the command and any of its subcommand and report
// names), with the notes that concern it: what `lumora-cli COMMAND --help` prints.
std::string CommandUsageText(const std::vector<std::string>& words);
// Why `lumora-cli help WORDS` has nothing to print ("unknown command frob", "unknown report
// nonexistent", "unknown disk command frob"); empty when it has.
std::string UnknownHelpTopic(const std::vector<std::string>& words);

} // namespace lumora::cli
