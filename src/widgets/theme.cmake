# The themes: their colours are Qt-free (the core, tested there); the windows take them
# through ThemeQt, and the window rules (dialog titles, maximised windows) live beside it.
target_sources(lumora_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Theme.cpp ${CMAKE_CURRENT_LIST_DIR}/Theme.h)
if(LUMORA_GUI)
  target_sources(lumora_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ThemeQt.cpp ${CMAKE_CURRENT_LIST_DIR}/ThemeQt.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowSizes.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowSizes.h
  )
endif()
