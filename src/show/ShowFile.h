#pragma once

// The .lmr show file: the whole image plus the notes, 1,367,881 bytes, no header.

#include "show/EditorState.h"
#include "store/SafeFile.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace lumora {

inline constexpr const char* kMsgIncompatibleFile =
    "The file you selected is incompatible with this version of the Lumora Offline Editor.";
inline constexpr const char* kMsgErrorReadingFile = "Error Reading File.";
inline constexpr const char* kMsgErrorReadingData = "Error reading data from file.";
inline constexpr const char* kMsgErrorCompiling = "Error compiling data.";
inline constexpr const char* kMsgErrorWritingFile = "Error Writing to LMR File.";

// True for a file of exactly the show size, or one whose size cannot be read (the load
// reports that); any other size shows the incompatible-file box and gives false. The
// editor's box says why below the message (ShowFileSizeWhy); lumora-cli's line does not.
bool CheckShowFile(TEditorState& state, const std::string& name);
bool CheckShowFile(IUserInterface& ui, const std::string& name, bool sayWhy = false);
// Why a file of this size is not a show file: "348496 bytes; a show file has 1367881".
std::string ShowFileSizeWhy(std::uintmax_t size);

// Reads the file and unpacks the sections whose presence flags are set (and, unless an
// Import runs, the notes). Raises ELumoraError with the user's message on failure; the
// show, the image and the notes are then exactly as before.
void LoadShowFile(TEditorState& state, const std::string& name);
// The same from bytes already read (a file's first bytes; fewer than the show size fail).
void LoadShowBytes(TEditorState& state, std::span<const std::uint8_t> bytes);

// A show read only to be looked at: its model and its notes, nothing else.
struct TReadShow {
    std::unique_ptr<TShow> show;
    std::string notes;
};

// Reads the file as LoadShowFile reads it into a new state with every presence flag set
// (the same show, notes and messages), but area by area into one new show: it needs room
// for the model and one area, and keeps no image. For whatever only looks at a show
// (lumora-cli's info, dump, check, diff, report, exports); the size check is the caller's.
TReadShow ReadShowFile(const std::string& name);

// Sets every presence flag, compiles all sections and the notes, and saves the image
// atomically. Raises ELumoraError on failure; a failed save leaves the old file as it was.
void SaveShowFile(TEditorState& state, const std::string& name, const TFileFaults* faults = nullptr);

} // namespace lumora
