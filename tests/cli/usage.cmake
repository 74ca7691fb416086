# lumora-cli's usage, its manual page and the exit status of a save whose listing could not be printed.
lumora_cli_test(cli_usage_tests ${CMAKE_CURRENT_LIST_DIR}/CliUsageTest.cpp)
target_compile_definitions(cli_usage_tests PRIVATE LUMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
