// One program for the tests of the cue list screen and the tracking editor; each window
// keeps its own test class.

#include "SheetWindowsSupport.h"

int main(int argc, char** argv)
{
    return lumora::test::RunTestClasses({lumora::test::MakeCueList2Test, lumora::test::MakeTrackTest}, argc, argv);
}
