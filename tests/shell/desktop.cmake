# The recent shows' rules (core), and the main window's desktop items (windows).
lumora_core_test(recent_shows_tests RecentShowsTest.cpp)
if(LUMORA_GUI)
  lumora_gui_test(desktop_tests DesktopTest.cpp ShellFixture.cpp ShellFixture.h)
endif()
# View > Colour Theme, and every window, icon and grid colour in both themes.
if(LUMORA_GUI)
  lumora_gui_test(main_theme_tests MainThemeTest.cpp ShellFixture.cpp ShellFixture.h
    ${CMAKE_SOURCE_DIR}/tests/support/ConsistentShow.cpp)
endif()
# The sizes of windows: the level grid that grows, dialogs wide enough for their titles.
if(LUMORA_GUI)
  lumora_gui_test(window_sizes_tests WindowSizesTest.cpp ShellFixture.cpp ShellFixture.h
    ${CMAKE_SOURCE_DIR}/tests/support/ConsistentShow.cpp)
endif()
