// The Check Show and Compare With windows' tests.

#include "support/WindowTests.h"

int RunToolsTests(int argc, char** argv);

int main(int argc, char** argv)
{
    return lumora::test::RunEditorTests({RunToolsTests}, argc, argv);
}
