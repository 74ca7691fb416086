# The core tests for Windows: every test's objects in one program, run under Wine in two
# halves at once (GoogleTest's shards), with a Wine prefix of the build's own.
get_property(lumora_windows_tests GLOBAL PROPERTY LUMORA_WINDOWS_TESTS)
set(lumora_windows_objects)
set(lumora_windows_libraries)
foreach(test IN LISTS lumora_windows_tests)
  list(APPEND lumora_windows_objects $<TARGET_OBJECTS:${test}>)
  # What a test links besides the core (zlib for the overview's PNGs) comes along.
  get_target_property(libraries ${test} LINK_LIBRARIES)
  if(libraries)
    list(APPEND lumora_windows_libraries ${libraries})
  endif()
endforeach()
list(REMOVE_DUPLICATES lumora_windows_libraries)
get_property(lumora_windows_shared GLOBAL PROPERTY LUMORA_WINDOWS_SHARED_SOURCES)
list(REMOVE_DUPLICATES lumora_windows_shared)
add_executable(lumora_windows_tests ${lumora_windows_objects} ${lumora_windows_shared})
target_link_libraries(lumora_windows_tests PRIVATE lumora_cli lumora_core lumora_test_support GTest::gtest
  GTest::gmock GTest::gtest_main ${lumora_windows_libraries})
add_dependencies(lumora_windows_tests lumora-cli)
lumora_quick_test_build(lumora_windows_tests)

# A network share for the tests of network paths: \\lumora-tests\shows is a folder of the
# build, mapped in the Wine prefix before the tests run. The tests are told the share
# (LUMORA_TEST_SHARE, SERVER/SHARE) and the folder it is (LUMORA_TEST_SHARE_FOLDER).
set(lumora_share_folder ${CMAKE_CURRENT_BINARY_DIR}/windows_share)
add_test(NAME windows_share COMMAND ${CMAKE_COMMAND} -E env LUMORA_WINEPREFIX=${CMAKE_BINARY_DIR}/wine
  ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh --share lumora-tests shows ${lumora_share_folder})
set_tests_properties(windows_share PROPERTIES FIXTURES_SETUP lumora_windows_share)

set(lumora_shards 2)
math(EXPR lumora_last_shard "${lumora_shards} - 1")
foreach(shard RANGE ${lumora_last_shard})
  set(home ${CMAKE_CURRENT_BINARY_DIR}/windows_tests_${shard}.home)
  file(MAKE_DIRECTORY ${home})
  add_test(NAME windows_tests_${shard} COMMAND lumora_windows_tests)
  set_tests_properties(windows_tests_${shard} PROPERTIES FIXTURES_REQUIRED lumora_windows_share
    ENVIRONMENT "GTEST_TOTAL_SHARDS=${lumora_shards};GTEST_SHARD_INDEX=${shard};LOCALAPPDATA=${LUMORA_TEST_ROOT}${home}/AppData/Local;USERPROFILE=${LUMORA_TEST_ROOT}${home};HOME=${home};LUMORA_TEST_SHARE=lumora-tests/shows;LUMORA_TEST_SHARE_FOLDER=${LUMORA_TEST_ROOT}${lumora_share_folder}")
endforeach()
set_property(TARGET lumora_windows_tests PROPERTY CROSSCOMPILING_EMULATOR
  ${CMAKE_COMMAND} -E env LUMORA_WINEPREFIX=${CMAKE_BINARY_DIR}/wine ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh)
