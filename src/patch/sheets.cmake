# The patch and profile editors' rules, and the data of their reports (core).
lumora_classes(lumora_core PatchSheet ProfileSheet PatchReports)
