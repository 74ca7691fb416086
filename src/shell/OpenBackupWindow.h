#pragma once

// File > Open Backup...: every show that has backups, by its full path, each with its
// backups newest first (when it was made, and why: "replaced by Save", "discarded by
// New", ...). The backup chosen is the one to open.

#include "store/Backups.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace lumora {

inline constexpr const char* kOpenBackupTitle = "Open Backup";
inline constexpr const char* kOpenBackupNone = "No backups have been kept yet.";
inline constexpr const char* kOpenBackupUntitled = "Untitled shows";
// "%1": the show's name; its backups were kept by an earlier version of the editor,
// which filed them by the name alone.
inline constexpr const char* kOpenBackupEarlier = "%1 (any folder; kept by an earlier version)";

class TfmOpenBackup final : public QDialog {
    Q_OBJECT

public:
    TfmOpenBackup(const std::vector<TShowBackups>& shows, QWidget* parent = nullptr);

    // The backup chosen (its file), once the window was closed with Open.
    std::optional<std::string> chosen() const { return m_chosen; }

private:
    std::optional<std::string> selectedPath() const;
    void openSelected();

    QTreeWidget* m_tree;
    QPushButton* m_open;
    std::optional<std::string> m_chosen;
};

} // namespace lumora
