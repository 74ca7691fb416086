# The macro editor, its special-entry dialog and the macro report: their rules in the
# core, their windows in the editor.
lumora_classes(lumora_core MacroKeyList MacroReports)
lumora_classes(lumora_gui Macro2 macroSp printMacros4)
