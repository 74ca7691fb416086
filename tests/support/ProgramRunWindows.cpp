/*
 * Builds one wide command line from the program and its arguments, quoted so the C runtime splits
 * it back into the same arguments. It opens the three stream files as inheritable handles and
 * starts the program with them as its standard streams, and without a window. It then waits
 * without a time limit and gives the exit code. A file limit, a stream that cannot be opened or a
 * failed start gives -1. ThisProgram asks for the module's file name, growing the buffer until the
 * name fits, and turns it into UTF-8.
 */
#include "support/ProgramRun.h"

#include <windows.h>

namespace lumora::test {

namespace {

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    std::wstring wide(text.size(), L'\0');
    // UTF-8 never needs more UTF-16 units than it has bytes, so text.size() is room enough. A
    // failed conversion gives an empty string.
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                        static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return wide;
}

// One argument as the C runtime splits a command line: quoted when it has a blank or a
// quote, backslashes before a quote doubled.
void AppendArgument(std::wstring& line, const std::wstring& arg)
{
    if (!line.empty())
        line += L' ';
    // An empty argument does not take this path: it is written as "" so that it stays an argument.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    for (std::size_t i = 0;; ++i) {
        std::size_t slashes = 0;
        while (i < arg.size() && arg[i] == L'\\') {
            ++i;
            ++slashes;
        }
        if (i == arg.size()) {
            line.append(slashes * 2, L'\\');
            break;
        }
        if (arg[i] == L'"')
            line.append(slashes * 2 + 1, L'\\');
        else
            line.append(slashes, L'\\');
        line += arg[i];
    }
    line += L'"';
}

HANDLE OpenStream(const std::string& name, bool input)
{
    // Inheritable, because CreateProcessW passes TRUE below and the child must get these handles.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const std::wstring path = name.empty() ? std::wstring(L"NUL") : Wide(name);
    // Input must already exist (OPEN_EXISTING); output is created or truncated (CREATE_ALWAYS).
    return ::CreateFileW(path.c_str(), input ? GENERIC_READ : GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                         input ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& args, const TProgramStreams& streams,
               std::optional<std::uint64_t> fileLimit)
{
    // Returns before anything is opened or run.
    if (fileLimit)
        return -1; // no such limit here (kProgramFileLimits)
    std::wstring line;
    AppendArgument(line, Wide(program));
    for (const std::string& a : args)
        AppendArgument(line, Wide(a));
    const HANDLE in = OpenStream(streams.in, true);
    const HANDLE out = OpenStream(streams.out, false);
    const HANDLE err = OpenStream(streams.err, false);
    int status = -1;
    if (in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process{};
        // The command line buffer must be writable, hence line.data(). With the application name
        // given, the program is not searched for on the path.
        if (::CreateProcessW(Wide(program).c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                             nullptr, &startup, &process)) {
            DWORD code = 0;
            // Codes above INT_MAX wrap to negative values in the cast.
            if (::WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                ::GetExitCodeProcess(process.hProcess, &code))
                status = static_cast<int>(code);
            ::CloseHandle(process.hThread);
            ::CloseHandle(process.hProcess);
        }
    }
    // Closing the parent's copies leaves the child's inherited ones open.
    for (const HANDLE h : {in, out, err})
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
    return status;
}

std::string ThisProgram()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        // A name that does not fit is cut off and its length equals the buffer size, so the buffer
        // is doubled and the call made again.
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    // The first call only measures the UTF-8 size and the second converts into a buffer of that
    // size.
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), utf8.data(), size, nullptr,
                              nullptr);
    return utf8;
}

} // namespace lumora::test
