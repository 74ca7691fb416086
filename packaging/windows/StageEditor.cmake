# Puts together the files of the Windows editor package in one folder, as they are
# installed, and the installer's lists of them (run by EditorPackage.cmake):
#   cmake -DMANIFEST=<editor-files.cmake> -P StageEditor.cmake
# The manifest (written at configure time) names STAGE, the programs, the runtime files,
# the plugins, the notices, the folder of lumora-cli's package (its manual and licence
# come along, whatever they are) and STRIP.
include(${MANIFEST})

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE} ${STAGE}/licenses)

# The programs and the runtime, stripped of their symbol tables (nothing else changes).
foreach(file ${PROGRAMS} ${RUNTIME})
  file(COPY ${file} DESTINATION ${STAGE})
endforeach()
foreach(entry ${PLUGINS})
  string(REPLACE "|" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 file)
  file(COPY ${file} DESTINATION ${STAGE}/${folder})
endforeach()
file(GLOB_RECURSE binaries ${STAGE}/*.exe ${STAGE}/*.dll)
foreach(binary ${binaries})
  execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${STRIP} failed on ${binary}")
  endif()
endforeach()

# lumora-cli's manual and licence, as its own package has them.
file(GLOB cli_documents LIST_DIRECTORIES false ${CLI_PACKAGE}/*)
foreach(document ${cli_documents})
  if(NOT document MATCHES "\\.exe$")
    file(COPY ${document} DESTINATION ${STAGE})
  endif()
endforeach()

# The licences of what is shipped, with Windows line ends.
foreach(entry ${NOTICES})
  string(REPLACE "|" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 file)
  file(READ ${file} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${STAGE}/licenses/${name} "${text}")
endforeach()

# The installer's lists: each file into its folder; the uninstaller deletes exactly those,
# then each folder when it is empty, deepest first.
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
set(install "")
set(uninstall "")
set(folders "")
set(current "-")
foreach(file ${files})
  get_filename_component(folder ${file} DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  if(NOT folder STREQUAL current)
    set(current ${folder})
    if(folder STREQUAL "")
      string(APPEND install "SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
      list(APPEND folders ${windows_folder})
    endif()
  endif()
  string(APPEND install "File \"${STAGE}/${file}\"\n")
  string(APPEND uninstall "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
  string(APPEND uninstall "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
string(APPEND install "SetOutPath \"$INSTDIR\"\n")
file(WRITE ${FILES_NSH} "${install}")
file(WRITE ${UNFILES_NSH} "${uninstall}")
