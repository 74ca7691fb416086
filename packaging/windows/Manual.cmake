# The manual of lumora-cli for Windows: the manual page rendered as the Windows program's
# (its diskette drive, folders and report module where Windows has them: the page's
# register W), as plain text without hyphenation (an option name is never split across
# lines), with Windows line ends, for Notepad and the console alike. The zip and an
# installer ship this one file:
#   LUMORA_WINDOWS_MANUAL       the file
#   lumora-cli-windows-manual   the target that makes it
set(LUMORA_WINDOWS_MANUAL ${CMAKE_BINARY_DIR}/package/manual/lumora-cli.txt)
add_custom_command(
  OUTPUT ${LUMORA_WINDOWS_MANUAL}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package/manual
  COMMAND bash -c "set -o pipefail; groff -man -Tutf8 -rW=1 -rHY=0 -rLL=78n '${LUMORA_PACKAGING_DIR}/lumora-cli.1' | col -bx | sed 's/$/\\r/' > '${LUMORA_WINDOWS_MANUAL}'"
  DEPENDS ${LUMORA_PACKAGING_DIR}/lumora-cli.1
  VERBATIM)
add_custom_target(lumora-cli-windows-manual DEPENDS ${LUMORA_WINDOWS_MANUAL})
