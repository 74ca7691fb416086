# The Windows package of lumora-cli (cross-built, see cmake/mingw-w64-x86_64.cmake):
#   cmake --build <build> --target package-windows
# makes <build>/package/lumora-cli-<version>-windows-x64.zip with the program (its C++
# runtime linked in), its manual as text and the licence.
set(LUMORA_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
set(lumora_zip_dir ${CMAKE_BINARY_DIR}/package/lumora-cli-${PROJECT_VERSION}-windows-x64)
set(lumora_zip ${CMAKE_BINARY_DIR}/package/lumora-cli-${PROJECT_VERSION}-windows-x64.zip)

# The manual as the Windows program's own text (Manual.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/Manual.cmake)
add_custom_command(
  OUTPUT ${lumora_zip_dir}/lumora-cli.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${lumora_zip_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${LUMORA_WINDOWS_MANUAL} ${lumora_zip_dir}/lumora-cli.txt
  DEPENDS ${LUMORA_WINDOWS_MANUAL}
  VERBATIM)
add_custom_command(
  OUTPUT ${lumora_zip_dir}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${lumora_zip_dir}
  COMMAND sh -c "sed 's/$/\\r/' '${LUMORA_PACKAGING_DIR}/copyright' > '${lumora_zip_dir}/LICENSE.txt'"
  DEPENDS ${LUMORA_PACKAGING_DIR}/copyright
  VERBATIM)
add_custom_command(
  OUTPUT ${lumora_zip}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:lumora-cli> ${lumora_zip_dir}/lumora-cli.exe
  COMMAND ${CMAKE_COMMAND} -E rm -f ${lumora_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package
          ${CMAKE_COMMAND} -E tar cf ${lumora_zip} --format=zip
          lumora-cli-${PROJECT_VERSION}-windows-x64/lumora-cli.exe
          lumora-cli-${PROJECT_VERSION}-windows-x64/lumora-cli.txt
          lumora-cli-${PROJECT_VERSION}-windows-x64/LICENSE.txt
  DEPENDS lumora-cli ${lumora_zip_dir}/lumora-cli.txt ${lumora_zip_dir}/LICENSE.txt
  VERBATIM)
add_custom_target(package-windows DEPENDS ${lumora_zip})
