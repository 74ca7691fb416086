// The shell's window tests: one Qt Test class per window or command group.

#include "support/WindowTests.h"

// Each runner is defined in another test source of the shell and runs one group of window tests
// with the given arguments.
int RunStartupTests(int argc, char** argv);
int RunMainMenuTests(int argc, char** argv);
int RunFileCommandsTests(int argc, char** argv);
int RunDiskCommandsTests(int argc, char** argv);
int RunNotesTests(int argc, char** argv);
int RunSmallWindowsTests(int argc, char** argv);
int RunEditorWindowsTests(int argc, char** argv);

int main(int argc, char** argv)
{
    // The exit status of the program is whatever RunEditorTests returns for these seven runners.
    return lumora::test::RunEditorTests({RunStartupTests, RunMainMenuTests, RunFileCommandsTests, RunDiskCommandsTests,
                                         RunNotesTests, RunSmallWindowsTests, RunEditorWindowsTests},
                                        argc, argv);
}
