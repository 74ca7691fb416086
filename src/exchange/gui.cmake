# The import preview, the export's choices, the File menu's USITT ASCII commands and the paperwork lists' pages.
target_sources(lumora_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ExchangeWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/ExchangeWindows.h
  ${CMAKE_CURRENT_LIST_DIR}/PaperworkWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/PaperworkWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/AsciiExportDialog.cpp ${CMAKE_CURRENT_LIST_DIR}/AsciiExportDialog.h
)
