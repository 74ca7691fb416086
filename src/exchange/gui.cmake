# The import previews, the export's choices, the File menu's USITT ASCII and cue list commands and the
# paperwork lists' pages.
target_sources(lumora_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ExchangeWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/ExchangeWindows.h
  ${CMAKE_CURRENT_LIST_DIR}/PaperworkWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/PaperworkWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/AsciiExportDialog.cpp ${CMAKE_CURRENT_LIST_DIR}/AsciiExportDialog.h
  ${CMAKE_CURRENT_LIST_DIR}/CueSheetWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/CueSheetWindow.h
)
