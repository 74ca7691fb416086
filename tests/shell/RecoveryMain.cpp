// The crash-recovery and backup tests of the editor, in a program of their own (they start
// the editor itself as a child process).

#include "support/WindowTests.h"

int RunRecoveryTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return lumora::test::RunEditorTests({RunRecoveryTests}, argc, argv);
}
