// The Merge From Show window's tests.

#include "shell/Startup.h"

#include <QApplication>

int RunMergeWindowTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A test dialog closing must not quit the application before the tests have run.
    QApplication::setQuitOnLastWindowClosed(false);
    lumora::InitShellResources();
    return RunMergeWindowTests(argc, argv);
}
