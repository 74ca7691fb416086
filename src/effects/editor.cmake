# The effect editor and the effect report: their rules in the core, their windows in
# the editor.
lumora_classes(lumora_core EffectSheet EffectReports)
lumora_classes(lumora_gui EffectWindow rptEffect)
