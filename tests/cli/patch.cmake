# lumora-cli's patch and profile reports.
lumora_cli_test(cli_patch_tests PDF CliPatchReportsTest.cpp)
