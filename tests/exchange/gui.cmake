# The import preview, the File menu's USITT ASCII commands and the paperwork lists.
lumora_gui_test(exchange_windows_tests ExchangeWindowsTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/ShellFixture.cpp ${CMAKE_SOURCE_DIR}/tests/shell/ShellFixture.h)
target_include_directories(exchange_windows_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
