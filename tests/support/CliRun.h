#pragma once

// What the tests of lumora-cli share: running a command in-process with its streams
// caught, reading what it wrote (text files, bytes, lines, the pages of a PDF), and
// quoting for the shell.

#include "cli/Cli.h"
#include "support/Files.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace lumora::cli {

// What one command gave: its exit status and its two streams.
struct TRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs a command as the program would, in (or input) on its standard input.
inline TRun Cli(const std::vector<std::string>& args, std::istream& in)
{
    std::ostringstream out;
    std::ostringstream err;
    TRun run;
    run.code = RunCli(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline TRun Cli(const std::vector<std::string>& args, const std::string& input = {})
{
    std::istringstream in(input);
    return Cli(args, in);
}

// Whole files, as text or bytes.
using test::ReadBytes;
using test::ReadText;
using test::WriteBytes;
using test::WriteText;

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A text quoted for the shell, as one word.
inline std::string Quoted(const std::string& text)
{
    std::string q = "'";
    for (const char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The pages of a PDF: its page objects (not the page tree, "/Type /Pages").
inline int PdfPageCount(const std::string& pdf)
{
    static const std::regex kPage(R"(/Type\s*/Page[^s])");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), kPage), std::sregex_iterator()));
}

} // namespace lumora::cli
