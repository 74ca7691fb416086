# Tools > Check Show... and File > Compare With...: their commands.
target_sources(lumora_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainTools.cpp)
