# lumora-cli's effect and macro reports.
lumora_cli_test(cli_effect_macro_tests ${CMAKE_CURRENT_LIST_DIR}/EffectMacroReportsCliTest.cpp)
