# What the editor, its window tests and lumora-cli's PDF module need beside them on Windows:
# the Qt DLLs and plugins, the mingw-w64 runtime DLLs that Qt's DLLs need (the programs on
# Qt share them), and the fonts (shell/ProgramFonts.h). Copied into the build's bin folder,
# so that everything runs where it is built; the package ships the same files.
#   LUMORA_WINDOWS_RUNTIME          the files beside the programs
#   LUMORA_WINDOWS_RUNTIME_PLUGINS  "folder|file" pairs: the plugins, in their folders
#   LUMORA_WINDOWS_RUNTIME_NOTICES  "name|file" pairs: the licences of what is shipped
set(lumora_qt_libraries Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::OpenGL)
find_package(Qt6 REQUIRED COMPONENTS OpenGL) # the windows platform plugin draws through it
# The window tests' own, never shipped.
set(lumora_qt_test_libraries Qt6::Test)

# The platforms: windows for the editor, offscreen for the window tests and the PDF module;
# the native style. (Printing through the Windows print system is inside Qt6PrintSupport.dll
# in Qt 6: no plugin of its own.)
set(lumora_qt_plugins
  platforms|Qt6::QWindowsIntegrationPlugin
  platforms|Qt6::QOffscreenIntegrationPlugin
  styles|Qt6::QWindowsVistaStylePlugin)

# The compiler's runtime DLLs, where Debian's mingw-w64 packages put them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE lumora_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
                OUTPUT_VARIABLE lumora_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(LUMORA_WINPTHREAD_DLL libwinpthread-1.dll PATHS /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(LUMORA_ZLIB_DLL zlib1.dll PATHS /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
foreach(dll ${lumora_libstdcxx} ${lumora_libgcc})
  if(NOT IS_ABSOLUTE ${dll} OR NOT EXISTS ${dll})
    message(FATAL_ERROR "The mingw-w64 runtime DLL ${dll} was not found (g++-mingw-w64-x86-64-posix)")
  endif()
endforeach()

# DejaVu: the reports' face, and the windows' where Windows has none of its own (Wine).
set(lumora_font_folder /usr/share/fonts/truetype/dejavu)
set(lumora_fonts ${lumora_font_folder}/DejaVuSans.ttf ${lumora_font_folder}/DejaVuSans-Bold.ttf
                 ${lumora_font_folder}/DejaVuSansMono.ttf)
foreach(font ${lumora_fonts})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing (fonts-dejavu-core)")
  endif()
endforeach()

set(LUMORA_WINDOWS_RUNTIME ${lumora_libstdcxx} ${lumora_libgcc} ${LUMORA_WINPTHREAD_DLL} ${LUMORA_ZLIB_DLL})
foreach(library ${lumora_qt_libraries})
  list(APPEND LUMORA_WINDOWS_RUNTIME $<TARGET_FILE:${library}>)
endforeach()
set(LUMORA_WINDOWS_RUNTIME_PLUGINS)
foreach(plugin ${lumora_qt_plugins})
  string(REPLACE "|" ";" pair ${plugin})
  list(GET pair 0 folder)
  list(GET pair 1 target)
  list(APPEND LUMORA_WINDOWS_RUNTIME_PLUGINS "${folder}|$<TARGET_FILE:${target}>")
endforeach()
foreach(font ${lumora_fonts})
  list(APPEND LUMORA_WINDOWS_RUNTIME_PLUGINS "fonts|${font}")
endforeach()

# The licences, from the Debian packages the shipped files were built from or taken out of.
set(LUMORA_WINDOWS_RUNTIME_NOTICES
  "Qt-copyright.txt|/usr/share/doc/libqt6core6/copyright"
  "LGPL-3.txt|/usr/share/common-licenses/LGPL-3"
  "GPL-3.txt|/usr/share/common-licenses/GPL-3"
  "mingw-w64-runtime-copyright.txt|/usr/share/doc/mingw-w64-common/copyright"
  "gcc-runtime-copyright.txt|/usr/share/doc/gcc-mingw-w64-base/copyright"
  "zlib-copyright.txt|/usr/share/doc/libz-mingw-w64/copyright"
  "DejaVu-fonts-copyright.txt|/usr/share/doc/fonts-dejavu-core/copyright"
  "Qt-source.txt|${LUMORA_QT_WINDOWS}/lumora-qt-source.txt")

# Into the build's bin folder, beside the programs and the window tests.
set(lumora_runtime_outputs)
foreach(file ${LUMORA_WINDOWS_RUNTIME})
  list(APPEND lumora_runtime_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file}
       ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/)
endforeach()
foreach(library ${lumora_qt_test_libraries})
  list(APPEND lumora_runtime_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${library}>
       ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/)
endforeach()
foreach(entry ${LUMORA_WINDOWS_RUNTIME_PLUGINS})
  string(REPLACE "|" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 file)
  list(APPEND lumora_runtime_commands
       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder}
       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder}/)
endforeach()
add_custom_target(lumora-windows-runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  ${lumora_runtime_commands}
  COMMENT "The Qt and mingw-w64 runtime beside the Windows programs"
  VERBATIM)
