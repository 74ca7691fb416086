# Crash recovery in the editor: the snapshot timer, its lock and the offer at start; the
# data folder and the lock's questions to the system, one file per platform.
target_sources(lumora_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecoveryGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecoveryGuard.h
  ${CMAKE_CURRENT_LIST_DIR}/EditorData.h
)
if(WIN32)
  target_sources(lumora_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EditorDataWindows.cpp)
else()
  target_sources(lumora_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EditorDataPosix.cpp)
endif()
# File > Open Backup...: the backups by show.
target_sources(lumora_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OpenBackupWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpenBackupWindow.h
)
