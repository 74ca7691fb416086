# The Quorvel windows, the position picker and the Quorvel report windows.
lumora_classes(lumora_gui QVWindow QVType QVDevice qvAction qvPosition qvposSelect)
lumora_classes(lumora_gui QVReportLayouts rptQvType rptAction printQVPos)
