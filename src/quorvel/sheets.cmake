# The rules of the four Quorvel windows and the Quorvel reports' data, in the core.
lumora_classes(lumora_core QVTypeSheet QVDeviceSheet QVActionSheet QVPositionSheet QVReports)
