#pragma once

// Shared by the submaster window tests: answering a modal dialog from inside its own
// event loop, typing into boxes and grid cells, and a test class base with a recording
// user interface and a fresh show for each test (support/WindowFixtures.h).

#include "cues/SheetWindowsSupport.h"
#include "support/WindowFixtures.h"

#include <memory>

namespace lumora::test {

std::unique_ptr<QObject> MakeSubEditTest();
std::unique_ptr<QObject> MakeSubListTest();
std::unique_ptr<QObject> MakeSubReportWindowsTest();

} // namespace lumora::test
