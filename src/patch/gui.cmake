# The patch and profile editors, their dialogs and their report dialogs.
lumora_classes(lumora_gui PatchEditor InpPatch ProfileEditor profileLevel RenProf)
lumora_classes(lumora_gui printPatch printProfiles)
