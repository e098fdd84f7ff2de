#include <windows.h>

#include "platform/system/windows/windows_text.h"
#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

using platform::windows::toUtf16;

// One argument as CommandLineToArgvW (and the C runtime) will split it back out: quoted, with
// backslashes doubled only where they come before a quote.
std::wstring quoted(const std::wstring& argument) {
    std::wstring q = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        q.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        q += c;
    }
    q.append(2 * backslashes, L'\\');
    return q + L"\"";
}

// A cross build names its programs by their Linux paths; Wine shows the Linux root as drive Z:.
std::wstring windowsPath(const std::string& path) {
    std::wstring wide = toUtf16(path.starts_with('/') ? "Z:" + path : path);
    for (wchar_t& c : wide) {
        if (c == L'/') c = L'\\';
    }
    return wide;
}

HANDLE inheritable(const wchar_t* name, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
    return ::CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &security, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input, const std::filesystem::path& folder) {
    const std::wstring stdinFile = (folder / L"stdin.txt").wstring();
    const std::wstring stdoutFile = (folder / L"stdout.txt").wstring();
    const std::wstring stderrFile = (folder / L"stderr.txt").wstring();
    TempDir::writeFile(stdinFile, input);
    const std::wstring application = windowsPath(program);
    std::wstring commandLine = quoted(application);
    for (const auto& argument : arguments) commandLine += L" " + quoted(toUtf16(argument));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(stdinFile.c_str(), GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = inheritable(stdoutFile.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = inheritable(stderrFile.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    // The program runs in `folder`; this process stays where it is.
    const std::wstring workingFolder = folder.wstring();
    const bool started =
        ::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                         nullptr, workingFolder.c_str(), &startup, &process);
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
    int status = -1;
    if (started) {
        // A run that takes longer than 20 s is ended, so a hang fails its test instead of
        // stopping the suite.
        if (::WaitForSingleObject(process.hProcess, 20000) == WAIT_TIMEOUT) {
            ::TerminateProcess(process.hProcess, 1);
            ::WaitForSingleObject(process.hProcess, INFINITE);
        } else if (DWORD code = 0; ::GetExitCodeProcess(process.hProcess, &code)) {
            status = static_cast<int>(code);
        }
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    }
    return {status, TempDir::readFile(stdoutFile), TempDir::readFile(stderrFile)};
}

bool argumentsPassBytes() {
    return false;
}
