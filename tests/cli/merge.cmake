# lumora-cli merge.
lumora_core_test(cli_merge_tests ${CMAKE_CURRENT_LIST_DIR}/MergeCliTest.cpp)
target_link_libraries(cli_merge_tests PRIVATE lumora_cli)
