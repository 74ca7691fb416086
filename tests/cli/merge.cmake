# lumora-cli merge.
lumora_cli_test(cli_merge_tests ${CMAKE_CURRENT_LIST_DIR}/MergeCliTest.cpp)
