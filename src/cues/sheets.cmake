# The cue list screen and the tracking editor: their rules in the core, their windows in
# the editor.
lumora_classes(lumora_core CueListSheet TrackSheet)
lumora_classes(lumora_gui CueList2 Track)
