# The desktop side of the editor: recent shows (their rules are Qt-free, in the core), the
# diskette drive choice and the program's fonts.
target_sources(lumora_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RecentShows.cpp)
if(LUMORA_GUI)
  target_sources(lumora_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DisketteDrive.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisketteDrive.h
    ${CMAKE_CURRENT_LIST_DIR}/MainMenuDesktop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainTheme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramFonts.h
  )
  # The fonts the windows and reports are drawn in, one file per platform.
  if(WIN32)
    target_sources(lumora_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProgramFontsWindows.cpp)
  else()
    target_sources(lumora_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProgramFontsPosix.cpp)
  endif()
endif()
