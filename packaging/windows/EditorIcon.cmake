# lumora-editor.exe as a Windows desktop program: no console window, the program's icon
# (made from the icon's PNG pictures, packaging/icons) and its version in its resources.
set(lumora_icon_sizes 16 32 48 256)
set(lumora_icon_pictures)
foreach(size ${lumora_icon_sizes})
  list(APPEND lumora_icon_pictures ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/${size}x${size}/apps/lumora-editor.png)
endforeach()
set(LUMORA_EDITOR_ICO ${CMAKE_BINARY_DIR}/packaging/lumora-editor.ico)
add_custom_command(
  OUTPUT ${LUMORA_EDITOR_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/windows/make-ico.sh ${LUMORA_EDITOR_ICO} ${lumora_icon_pictures}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/windows/make-ico.sh ${lumora_icon_pictures}
  VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/lumora-editor.rc.in ${CMAKE_BINARY_DIR}/packaging/lumora-editor.rc
               @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/lumora-editor.rc PROPERTIES OBJECT_DEPENDS
                            ${LUMORA_EDITOR_ICO})
target_sources(lumora-editor PRIVATE ${CMAKE_BINARY_DIR}/packaging/lumora-editor.rc)
set_target_properties(lumora-editor PROPERTIES WIN32_EXECUTABLE ON)
