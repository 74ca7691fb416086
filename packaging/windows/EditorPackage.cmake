# The Windows package of the editor (cross-built against Qt for Windows, LUMORA_QT_WINDOWS):
#   cmake --build <build> --target package-windows-editor
# makes, from one folder of files,
#   <build>/package/lumora-editor-<version>-windows-x64-setup.exe   the installer (nsis)
#   <build>/package/lumora-editor-<version>-windows-x64.zip         the same files, to unpack
# The editor and lumora-cli.exe with its PDF module side by side, the Qt and mingw-w64 DLLs
# they need, Qt's plugins, the fonts, lumora-cli's manual and licence (from its own package,
# package-windows), and the licences of what is shipped with a note of where Qt's source
# comes from and how it was built (licenses/).
find_program(LUMORA_MAKENSIS makensis)
find_program(LUMORA_STRIP NAMES x86_64-w64-mingw32-strip ${CMAKE_STRIP})

set(lumora_editor_package lumora-editor-${PROJECT_VERSION}-windows-x64)
set(lumora_editor_stage ${CMAKE_BINARY_DIR}/package/${lumora_editor_package})
set(lumora_editor_zip ${CMAKE_BINARY_DIR}/package/${lumora_editor_package}.zip)
set(lumora_editor_setup ${CMAKE_BINARY_DIR}/package/${lumora_editor_package}-setup.exe)
set(lumora_manifest ${CMAKE_BINARY_DIR}/packaging/editor-files.cmake)

file(GENERATE OUTPUT ${lumora_manifest} CONTENT "\
set(STAGE \"${lumora_editor_stage}\")
set(PROGRAMS \"$<TARGET_FILE:lumora-editor>;$<TARGET_FILE:lumora-cli>;$<TARGET_FILE:lumora-cli-pdf>\")
set(RUNTIME \"${LUMORA_WINDOWS_RUNTIME}\")
set(PLUGINS \"${LUMORA_WINDOWS_RUNTIME_PLUGINS}\")
set(NOTICES \"${LUMORA_WINDOWS_RUNTIME_NOTICES}\")
set(CLI_PACKAGE \"${lumora_zip_dir}\")
set(STRIP \"${LUMORA_STRIP}\")
set(FILES_NSH \"${CMAKE_BINARY_DIR}/packaging/files.nsh\")
set(UNFILES_NSH \"${CMAKE_BINARY_DIR}/packaging/unfiles.nsh\")
")

add_custom_command(
  OUTPUT ${lumora_editor_stage}/lumora-editor.exe ${CMAKE_BINARY_DIR}/packaging/files.nsh
         ${CMAKE_BINARY_DIR}/packaging/unfiles.nsh
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${lumora_manifest} -P ${LUMORA_PACKAGING_DIR}/windows/StageEditor.cmake
  DEPENDS lumora-editor lumora-cli lumora-cli-pdf package-windows ${lumora_manifest}
          ${LUMORA_PACKAGING_DIR}/windows/StageEditor.cmake
  COMMENT "The Windows editor package's files"
  VERBATIM)

string(REGEX REPLACE "^([0-9]+)\\.([0-9]+)$" "\\1.\\2.0.0" lumora_version4 ${PROJECT_VERSION})
add_custom_command(
  OUTPUT ${lumora_editor_setup}
  COMMAND ${LUMORA_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DVERSION4=${lumora_version4}
          -DSTAGE=${lumora_editor_stage} -DOUTFILE=${lumora_editor_setup}
          -DFILES=${CMAKE_BINARY_DIR}/packaging/files.nsh -DUNFILES=${CMAKE_BINARY_DIR}/packaging/unfiles.nsh
          -DICON=${CMAKE_BINARY_DIR}/packaging/lumora-editor.ico ${LUMORA_PACKAGING_DIR}/windows/installer.nsi
  DEPENDS ${lumora_editor_stage}/lumora-editor.exe ${LUMORA_PACKAGING_DIR}/windows/installer.nsi
  COMMENT "The Windows installer, ${lumora_editor_package}-setup.exe"
  VERBATIM)

add_custom_command(
  OUTPUT ${lumora_editor_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${lumora_editor_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package
          ${CMAKE_COMMAND} -E tar cf ${lumora_editor_zip} --format=zip ${lumora_editor_package}
  DEPENDS ${lumora_editor_stage}/lumora-editor.exe
  COMMENT "The Windows editor package as a zip, ${lumora_editor_package}.zip"
  VERBATIM)

if(LUMORA_MAKENSIS)
  add_custom_target(package-windows-editor DEPENDS ${lumora_editor_setup} ${lumora_editor_zip})
else()
  add_custom_target(package-windows-editor
    COMMAND ${CMAKE_COMMAND} -E echo "The Windows installer needs makensis (Debian's nsis)."
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
