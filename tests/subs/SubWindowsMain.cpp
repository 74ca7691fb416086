// One program for the submaster windows' tests; each window keeps its own test class.

#include "SubWindowsSupport.h"

int main(int argc, char** argv)
{
    return lumora::test::RunTestClasses(
        {lumora::test::MakeSubEditTest, lumora::test::MakeSubListTest, lumora::test::MakeSubReportWindowsTest}, argc,
        argv);
}
