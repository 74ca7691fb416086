/*
 * Exports the show as USITT ASCII or as a cue list spreadsheet, and imports both through a preview
 * dialog. TfmAsciiImport reads and parses the file once in its constructor into a TAsciiPreview,
 * or keeps a refusal when it cannot. Each control pushes its choice into the preview, and
 * refresh() recomputes the counts, decisions and changes against the open show. On OK, the command
 * calls apply() and records one history step. The command functions chain dialogs: choose a file,
 * confirm any overwrite, then write atomically or preview and apply. Cancel at any step leaves the
 * show and the disk unchanged.
 */
#include "exchange/ExchangeWindows.h"

#include "check/ShowCompareWindow.h"
#include "exchange/AsciiExportDialog.h"
#include "exchange/CueSheetWindow.h"
#include "print/Preview.h"
#include "print/ReportFiles.h"
#include "print/ReportPaper.h"
#include "shell/MainMenu.h"
#include "shell/Platform.h"
#include "show/LumoraError.h"
#include "store/SafeFile.h"
#include "widgets/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>

namespace lumora {

namespace {

// An existing file is replaced only when the user agrees.
bool MayWrite(IUserInterface& ui, const QString& path)
{
    // No question is asked when nothing is at the path; otherwise the user's answer decides.
    return !QFileInfo::exists(path) || ui.askYesNo("Overwrite existing file?", IUserInterface::Icon::Warning);
}

// The text written in one piece; a failure is told with failure and the system's reason.
// True when it was written.
bool WriteText(IUserInterface& ui, const QString& path, const std::string& text, const std::string& failure)
{
    std::string why;
    // The text goes to the file as raw bytes in a single atomic write; on failure, why may carry
    // the system's reason.
    if (WriteFileAtomically(ToCorePath(path), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                            &why))
        return true;
    // The reason is added on a second line only when the writer gave one.
    ui.error(failure + (why.empty() ? std::string() : "\n" + why));
    return false;
}

} // namespace

// ---- The import preview

TfmAsciiImport::TfmAsciiImport(TEditorState& state, const std::string& path, QWidget* parent, IShellDialogs* dialogs,
                               QString folder)
    : QDialog(parent), m_state(state), m_dialogs(dialogs), m_folder(std::move(folder))
{
    setObjectName(QStringLiteral("fmAsciiImport"));
    setWindowTitle(QString::fromLatin1(kAsciiImportTitle));

    std::string why;
    // One byte past the limit: the reader refuses a file larger than that with its reason.
    const auto bytes = ReadFileHead(path, kAsciiSizeLimit + 1, &why);
    const QString shownName = QFileInfo(FromCorePath(path)).fileName();
    // m_preview stays null on either failure below, and every method that uses it checks it first.
    if (!bytes) {
        m_refusal = path + ": cannot be read" + (why.empty() ? "" : " (" + why + ")");
    } else {
        // Only ELumoraError from the parser becomes a refusal; any other exception leaves the
        // constructor.
        try {
            m_preview = std::make_unique<TAsciiPreview>(
                ReadUsittAscii(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
        } catch (const ELumoraError& e) {
            m_refusal = e.what();
        }
    }

    m_lblSource = new QLabel(this);
    m_lblSource->setObjectName(QStringLiteral("lblSource"));
    QString source = tr("File: %1").arg(shownName);
    // Manufacturer and console are added only when the file names them.
    if (m_preview && !m_preview->file().manufacturer.empty())
        source += tr("    Made by: %1").arg(QString::fromStdString(m_preview->file().manufacturer));
    if (m_preview && !m_preview->file().console.empty())
        source += tr("    Console: %1").arg(QString::fromStdString(m_preview->file().console));
    m_lblSource->setText(source);
    // Plain text, so the file's own words are never read as markup.
    m_lblSource->setTextFormat(Qt::PlainText);

    auto* where = new QGroupBox(tr("Import"), this);
    where->setObjectName(QStringLiteral("grpTarget"));
    m_rbOpenShow = new QRadioButton(tr("Into the &open show"), where);
    m_rbOpenShow->setObjectName(QStringLiteral("rbOpenShow"));
    m_rbOpenShow->setAccessibleName(tr("Into the open show"));
    m_rbNewShow = new QRadioButton(tr("As a &new show"), where);
    m_rbNewShow->setObjectName(QStringLiteral("rbNewShow"));
    m_rbNewShow->setAccessibleName(tr("As a new show"));
    // A file that clears everything first is a whole show: a new show is proposed.
    (m_preview && m_preview->target() == TAsciiTarget::NewShow ? m_rbNewShow : m_rbOpenShow)->setChecked(true);
    auto* whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(m_rbOpenShow);
    whereLayout->addWidget(m_rbNewShow);

    // How the file's cues land on this show's cues.
    auto* landing = new QGroupBox(tr("Cues land"), this);
    landing->setObjectName(QStringLiteral("grpLanding"));
    m_rbLandMoves = new QRadioButton(tr("as &moves on this show's cues"), landing);
    m_rbLandMoves->setObjectName(QStringLiteral("rbLandMoves"));
    m_rbLandMoves->setAccessibleName(QString::fromLatin1(kAsciiLandMoves));
    m_rbLandAsFile = new QRadioButton(tr("as the &file gives them"), landing);
    m_rbLandAsFile->setObjectName(QStringLiteral("rbLandAsFile"));
    m_rbLandAsFile->setAccessibleName(QString::fromLatin1(kAsciiLandAsFile));
    auto* landingLayout = new QVBoxLayout(landing);
    landingLayout->addWidget(m_rbLandMoves);
    landingLayout->addWidget(m_rbLandAsFile);
    // The landing choice is hidden when the file is unread or has no cue lists.
    landing->setVisible(m_preview && !m_preview->file().cueLists.empty());

    // The file's cue lists, when it holds more than one: this console has one.
    m_lblCueList = new QLabel(tr("Cue &list to take:"), this);
    m_cbCueList = new QComboBox(this);
    m_cbCueList->setObjectName(QStringLiteral("cbCueList"));
    m_cbCueList->setAccessibleName(tr("Cue list to take"));
    m_lblCueList->setBuddy(m_cbCueList);
    if (m_preview) {
        for (const TAsciiCueListChoice& choice : m_preview->cueListChoices())
            m_cbCueList->addItem(QString::fromStdString(choice.text), choice.number);
        // The index is -1 when the preview's cue list is not among the choices; refresh() then
        // leaves the preview's cue list as it is.
        m_cbCueList->setCurrentIndex(m_cbCueList->findData(m_preview->cueList()));
    }
    auto* listLine = new QHBoxLayout;
    listLine->addWidget(m_lblCueList);
    listLine->addWidget(m_cbCueList);
    listLine->addStretch();
    // The row appears only when there is a real choice: two or more cue lists.
    m_lblCueList->setVisible(m_cbCueList->count() > 1);
    m_cbCueList->setVisible(m_cbCueList->count() > 1);

    // The effect the file's chasers go into, when it holds one.
    m_lblChaseEffect = new QLabel(tr("Chasers into &effect:"), this);
    m_spbChaseEffect = new QSpinBox(this);
    m_spbChaseEffect->setObjectName(QStringLiteral("spbChaseEffect"));
    m_spbChaseEffect->setAccessibleName(tr("Effect the first chaser goes into"));
    // Zero is shown as the special text and stands for the first free effect; 1 to kEffects name
    // one.
    m_spbChaseEffect->setRange(0, kEffects);
    m_spbChaseEffect->setSpecialValueText(tr("the first free one"));
    m_lblChaseEffect->setBuddy(m_spbChaseEffect);
    // listLine holds label, combo and stretch at 0 to 2, so inserting at 2 and 3 puts the effect
    // controls before the stretch.
    listLine->insertWidget(2, m_lblChaseEffect);
    listLine->insertWidget(3, m_spbChaseEffect);
    m_lblChaseEffect->setVisible(m_preview && m_preview->hasChasers());
    m_spbChaseEffect->setVisible(m_preview && m_preview->hasChasers());

    // Three columns and no rows; refresh() fills a row per kind.
    m_tblCounts = new QTableWidget(0, 3, this);
    m_tblCounts->setObjectName(QStringLiteral("tblCounts"));
    m_tblCounts->setAccessibleName(tr("What the import takes and skips"));
    m_tblCounts->setHorizontalHeaderLabels({tr("Kind"), tr("Taken"), tr("Skipped")});
    m_tblCounts->verticalHeader()->hide();
    m_tblCounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tblCounts->setTabKeyNavigation(false); // Tab leaves the table for the next control
    m_tblCounts->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // This row height is also used by refresh() to size the table to its rows.
    m_tblCounts->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_tblCounts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* notesLabel = new QLabel(tr("&Decisions, with their lines in the file:"), this);
    m_chkNotTaken = new QCheckBox(tr("Only what was not &taken"), this);
    m_chkNotTaken->setObjectName(QStringLiteral("chkNotTaken"));
    m_chkNotTaken->setAccessibleName(tr("Show only what was not taken"));
    auto* notesLine = new QHBoxLayout;
    notesLine->addWidget(notesLabel);
    notesLine->addStretch();
    notesLine->addWidget(m_chkNotTaken);
    m_lstNotes = new QListWidget(this);
    m_lstNotes->setObjectName(QStringLiteral("lstNotes"));
    m_lstNotes->setAccessibleName(tr("Decisions of the import"));
    m_lstNotes->setUniformItemSizes(true);
    notesLabel->setBuddy(m_lstNotes);

    m_lblSummary = new QLabel(this);
    m_lblSummary->setObjectName(QStringLiteral("lblSummary"));
    m_lblSummary->setAccessibleName(tr("Counts of the import"));
    m_lblSummary->setWordWrap(true);

    // What OK will change in the show, as Merge From Show shows it.
    auto* changes = new QGroupBox(tr("What OK will change"), this);
    changes->setObjectName(QStringLiteral("grpChanges"));
    m_lblChanges = new QLabel(changes);
    m_lblChanges->setObjectName(QStringLiteral("lblChanges"));
    m_lblChanges->setTextFormat(Qt::PlainText);
    m_changesModel = new TDiffTreeModel(this);
    m_tvChanges = NewDiffTree(changes, m_changesModel, QStringLiteral("tvChanges"), tr("Changes OK will make"));
    // Lines as long as they are, with a scroll bar rather than cut.
    m_tvChanges->header()->setStretchLastSection(false);
    m_tvChanges->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* lblTree = new QLabel(tr("&Changes, cue by cue:"), changes);
    lblTree->setBuddy(m_tvChanges);
    auto* changesLayout = new QVBoxLayout(changes);
    changesLayout->addWidget(m_lblChanges);
    changesLayout->addWidget(lblTree);
    changesLayout->addWidget(m_tvChanges, 1);

    // MakeDialogButtons builds OK, Cancel and their line together; only OK is connected here.
    const TDialogButtons dialogButtons = MakeDialogButtons(this, "btnOK", tr("OK"), TButtonsAt::Right);
    m_btnOK = dialogButtons.ok;
    m_btnCancel = dialogButtons.cancel;
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    m_btnSaveReport = new QPushButton(tr("&Save Report..."), this);
    m_btnSaveReport->setObjectName(QStringLiteral("btnSaveReport"));
    m_btnSaveReport->setAccessibleName(tr("Save the report as a text file"));
    m_btnSaveReport->setAutoDefault(false); // Enter stays with OK
    // Without dialogs there is no Save dialog to ask; refresh() also disables the button when
    // there is no preview.
    m_btnSaveReport->setEnabled(m_dialogs != nullptr);
    QHBoxLayout* buttons = dialogButtons.line;
    // Index 0 puts Save Report at the start of the button line, apart from OK and Cancel.
    buttons->insertWidget(0, m_btnSaveReport);

    auto* left = new QVBoxLayout;
    left->addWidget(m_lblSource);
    auto* choices = new QHBoxLayout;
    choices->addWidget(where);
    choices->addWidget(landing);
    left->addLayout(choices);
    left->addLayout(listLine);
    left->addWidget(m_tblCounts);
    left->addLayout(notesLine);
    left->addWidget(m_lstNotes, 1);
    left->addWidget(m_lblSummary);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(changes, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    setTabOrder(m_rbOpenShow, m_rbNewShow);
    setTabOrder(m_rbNewShow, m_rbLandMoves);
    setTabOrder(m_rbLandMoves, m_rbLandAsFile);
    setTabOrder(m_rbLandAsFile, m_cbCueList);
    setTabOrder(m_cbCueList, m_spbChaseEffect);
    setTabOrder(m_spbChaseEffect, m_tblCounts);
    setTabOrder(m_tblCounts, m_chkNotTaken);
    setTabOrder(m_chkNotTaken, m_lstNotes);
    setTabOrder(m_lstNotes, m_tvChanges);
    setTabOrder(m_tvChanges, m_btnSaveReport);
    setTabOrder(m_btnSaveReport, m_btnOK);
    setTabOrder(m_btnOK, m_btnCancel);

    // The radios are set from the preview before the handlers are connected, so this does not
    // trigger a refresh.
    showLanding();
    connect(m_rbNewShow, &QRadioButton::toggled, this, &TfmAsciiImport::targetChosen);
    // Only rbLandAsFile is watched: it shares a group box with rbLandMoves, so a change of either
    // toggles it.
    connect(m_rbLandAsFile, &QRadioButton::toggled, this, [this] {
        if (m_preview)
            m_preview->setLanding(m_rbLandAsFile->isChecked() ? TAsciiLanding::AsFile : TAsciiLanding::Moves);
        refresh();
    });
    // Each choice feeds the preview through refresh(), which reads all controls again.
    connect(m_spbChaseEffect, &QSpinBox::valueChanged, this, [this] { refresh(); });
    connect(m_cbCueList, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    // The filter changes only the list, so the preview is not recomputed.
    connect(m_chkNotTaken, &QCheckBox::toggled, this, [this] { showDecisions(); });
    connect(m_btnSaveReport, &QPushButton::clicked, this, &TfmAsciiImport::saveReport);
    refresh();

    // Seven decisions in sight at the default size; the list grows with the dialog.
    auto* probe = new QListWidgetItem(QStringLiteral("X"), m_lstNotes);
    const int row = m_lstNotes->sizeHintForRow(m_lstNotes->row(probe));
    delete probe;
    m_lstNotes->setMinimumHeight(7 * row + 2 * m_lstNotes->frameWidth());
    // At least 1000 pixels wide, or wider when the controls need it; the height is settled by
    // fitHeight().
    resize(qMax(1000, minimumSizeHint().width()), height());
    fitHeight();
}

// Two passes are needed. The first gives the summary its real width, so heightForWidth can reserve
// its wrapped height. The second brings that height into minimumSizeHint. The dialog only grows
// here, never shrinks.
void TfmAsciiImport::fitHeight()
{
    // As tall as the controls need at this width: the line of counts may wrap to two.
    layout()->activate();
    m_lblSummary->setMinimumHeight(qMax(0, m_lblSummary->heightForWidth(m_lblSummary->width())));
    layout()->activate();
    if (height() < minimumSizeHint().height())
        resize(width(), minimumSizeHint().height());
}

TfmAsciiImport::~TfmAsciiImport() = default;

TAsciiTarget TfmAsciiImport::target() const
{
    // The two target radios are exclusive, so not-new means the open show.
    return m_rbNewShow->isChecked() ? TAsciiTarget::NewShow : TAsciiTarget::OpenShow;
}

std::string TfmAsciiImport::reportText() const
{
    // Empty when the file was refused.
    return m_preview ? m_preview->reportText() : std::string();
}

// The blocker stops the landing handler from writing the same landing back and refreshing; callers
// refresh themselves.
void TfmAsciiImport::showLanding()
{
    if (!m_preview)
        return;
    const QSignalBlocker blocker(m_rbLandAsFile);
    (m_preview->landing() == TAsciiLanding::Moves ? m_rbLandMoves : m_rbLandAsFile)->setChecked(true);
}

// Connected to rbNewShow's toggle, which fires when either target radio is chosen, since the two
// are exclusive.
void TfmAsciiImport::targetChosen()
{
    // Where the file goes brings back the landing that fits there.
    if (m_preview) {
        m_preview->setTarget(target());
        showLanding();
    }
    refresh();
}

void TfmAsciiImport::refresh()
{
    // With no preview, everything is emptied and the summary shows the refusal, so neither OK nor
    // Save Report can act on it.
    if (!m_preview) {
        m_lstNotes->clear();
        m_tblCounts->setRowCount(0);
        m_lblSummary->setText(QString::fromStdString(m_refusal));
        m_changesModel->setDiff({});
        m_btnOK->setEnabled(false);
        m_btnSaveReport->setEnabled(false);
        return;
    }
    // Skipped when the combo is empty (-1), for example when the file has no cue lists.
    if (m_cbCueList->currentIndex() >= 0)
        m_preview->setCueList(m_cbCueList->currentData().toInt());
    // Zero passes through as "the first free one".
    m_preview->setChaseEffect(m_spbChaseEffect->value());
    // What fits depends on the show it goes into: worked out on a copy.
    m_preview->refresh(m_state.show(), m_state.globals.notes);

    const std::vector<TAsciiCountRow> rows = m_preview->countRows();
    m_tblCounts->setRowCount(static_cast<int>(rows.size()));
    for (int at = 0; at < static_cast<int>(rows.size()); ++at) {
        const TAsciiCountRow& r = rows[static_cast<std::size_t>(at)];
        // The kind passes through tr(); the counts are numbers right-aligned in their columns.
        m_tblCounts->setItem(at, 0, new QTableWidgetItem(tr(r.kind.c_str())));
        auto* taken = new QTableWidgetItem(QString::number(r.taken));
        auto* skipped = new QTableWidgetItem(QString::number(r.skipped));
        taken->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        skipped->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tblCounts->setItem(at, 1, taken);
        m_tblCounts->setItem(at, 2, skipped);
    }
    // Every kind in sight, without scrolling.
    m_tblCounts->setFixedHeight(m_tblCounts->horizontalHeader()->sizeHint().height() +
                                m_tblCounts->rowCount() * m_tblCounts->verticalHeader()->defaultSectionSize() +
                                2 * m_tblCounts->frameWidth());
    // The decisions follow the current "only not taken" setting.
    showDecisions();
    m_lblSummary->setText(QString::fromStdString(m_preview->countsLine()));
    QStringList summary;
    for (const std::string& line : m_preview->changeSummary())
        summary << QString::fromStdString(line);
    m_lblChanges->setText(summary.join(QLatin1Char('\n')));
    m_changesModel->setDiff(m_preview->changes());
    ExpandDiffTree(m_tvChanges, *m_changesModel);
    // OK is enabled only here, after a successful refresh against the show.
    m_btnOK->setEnabled(true);
    // Another cue list may bring more kinds: the dialog grows rather than squeezing them.
    if (layout() != nullptr) {
        layout()->activate();
        fitHeight();
    }
}

// Rebuilt from scratch each time; the checkbox asks the preview for only what it did not take.
void TfmAsciiImport::showDecisions()
{
    m_lstNotes->clear();
    if (!m_preview)
        return;
    for (const TAsciiDecision& d : m_preview->decisions(m_chkNotTaken->isChecked()))
        m_lstNotes->addItem(QString::fromStdString(d.text));
}

void TfmAsciiImport::saveReport()
{
    // Nothing happens without a preview or a Save dialog service; the button is disabled in both
    // cases.
    if (!m_preview || m_dialogs == nullptr)
        return;
    // The dialog opens in m_folder with "txt" as the default extension; a cancelled dialog gives
    // nullopt.
    const auto chosen = m_dialogs->saveFile(this, tr(kAsciiSaveReportTitle), m_folder,
                                            QString::fromLatin1(kAsciiReportFilter), QStringLiteral("txt"));
    if (!chosen)
        return;
    IUserInterface& ui = m_state.ui();
    // A refused overwrite ends the save silently; a write failure is reported through ui.
    if (MayWrite(ui, *chosen))
        WriteText(ui, *chosen, m_preview->reportText(), "The report could not be written.");
}

void TfmAsciiImport::apply()
{
    // Does nothing for a refused file; the caller records the history step.
    if (m_preview)
        m_preview->apply(m_state);
}

// ---- File menu commands

namespace {

// Selects which IShellDialogs member ChooseFile calls.
enum class TDialog { Open, Save };

// The file the user picks in the Save dialog (export) or the Open dialog (import).
std::optional<QString> ChooseFile(TfmMain& main, TDialog dialog, const char* title, const char* filter,
                                  const char* extension)
{
    // No dialog service behaves like a cancelled dialog.
    IShellDialogs* dialogs = main.services().dialogs;
    if (dialogs == nullptr)
        return std::nullopt;
    // In the show's folder (the shows folder while it has no file); Save names the show.
    const TShowGlobals& g = main.state().globals;
    // For example, for a show file named "Gala", Save would start at "Gala.asc" in the show's
    // folder; Open starts in the folder itself.
    const QString folder = QString::fromStdString(ShowFolderOf(g.fileName, g.showsFolder));
    const QString start =
        dialog == TDialog::Save
            ? QDir(folder).filePath(QString::fromStdString(ReportShowName(g.fileName) + '.' + extension))
            : folder;
    // Both members take the same arguments, so one call serves either dialog through the member
    // pointer.
    const auto choose = dialog == TDialog::Save ? &IShellDialogs::saveFile : &IShellDialogs::openFile;
    return (dialogs->*choose)(&main, QString::fromLatin1(title), start, QString::fromLatin1(filter),
                              QString::fromLatin1(extension));
}

} // namespace

// Order: export options, Save dialog, overwrite check, write. Leaving any one of them writes
// nothing.
void ExportUsittAsciiCommand(TfmMain& main)
{
    TAsciiExportOptions options;
    {
        // The options dialog lives only in this block, so it closes before the Save dialog opens.
        TfmAsciiExport choices(&main);
        if (choices.exec() != QDialog::Accepted)
            return;
        options = choices.options();
    }
    const auto chosen = ChooseFile(main, TDialog::Save, kAsciiExportTitle, kAsciiFilter, "asc");
    if (!chosen)
        return;
    TEditorState& state = main.state();
    IUserInterface& ui = state.ui();
    if (!MayWrite(ui, *chosen))
        return;
    // The busy cursor lasts until the function returns, through the write and the message.
    TBusyCursor busy(ui);
    // The notes and the image's bytes no compile writes go along: a new show gets them back.
    options.notes = &state.globals.notes;
    options.image = &state.image();
    // The success message names the file with the platform's separators; a failure is reported
    // inside WriteText.
    if (WriteText(ui, *chosen, ExportUsittAscii(state.show(), options), "The USITT ASCII file could not be written."))
        ui.information(QObject::tr(kMsgAsciiSavedAs).arg(QDir::toNativeSeparators(*chosen)).toStdString());
}

void ImportUsittAsciiCommand(TfmMain& main)
{
    // The preview is built and the file read before anything in the show changes.
    const auto chosen = ChooseFile(main, TDialog::Open, kAsciiImportTitle, kAsciiFilter, "asc");
    if (!chosen)
        return;
    TEditorState& state = main.state();
    IUserInterface& ui = state.ui();
    TfmAsciiImport preview(state, ToCorePath(*chosen), &main, main.services().dialogs, main.showsFolder());
    // A refused file is reported as an error and the preview is never shown.
    if (!preview.refusal().empty()) {
        ui.error(preview.refusal());
        return;
    }
    if (preview.exec() != QDialog::Accepted)
        return;
    const bool fresh = preview.target() == TAsciiTarget::NewShow;
    // For a new show, the user may still back out at askStartNew, and then nothing is imported.
    if (fresh) {
        // As File > New: the open show gives way to an untitled one with a history of its own.
        if (!main.document().askStartNew(TBackupReason::ImportAscii))
            return;
        main.document().newShow();
        // The new show is settled before apply(), so the import fills the fresh show rather than
        // the old one.
        emit main.showSettled();
    }
    {
        TBusyCursor busy(ui);
        preview.apply();
    }
    state.changedBy(kAsciiImportStep); // one step of the show's history
    // For a new show, the cue and effect views are told to rebuild after the import and its
    // history step.
    if (fresh) {
        emit main.cuesReset();
        emit main.effectsReset();
    }
}

// ---- The cue list as a spreadsheet

void ExportCueSheetCommand(TfmMain& main)
{
    // Unlike the ASCII export, success shows no message; only a failure is reported.
    const auto chosen = ChooseFile(main, TDialog::Save, kCueSheetExportTitle, kCueSheetSaveFilter, "csv");
    IUserInterface& ui = main.state().ui();
    if (!chosen || !MayWrite(ui, *chosen))
        return;
    WriteText(ui, *chosen, CueSheetExportText(main.state().show()), "The cue list could not be written.");
}

void ImportCueSheetCommand(TfmMain& main)
{
    const auto chosen = ChooseFile(main, TDialog::Open, kCueSheetImportTitle, kCueSheetOpenFilter, "csv");
    if (!chosen)
        return;
    TEditorState& state = main.state();
    // The preview reads and checks the file against the show; a refusal is shown as an error
    // before the dialog.
    TfmCueSheetImport preview(state.show(), ToCorePath(*chosen), &main);
    if (!preview.refusal().empty()) {
        state.ui().error(preview.refusal());
        return;
    }
    if (preview.exec() != QDialog::Accepted)
        return;
    TBusyCursor busy(state.ui());
    // takePlan() moves the accepted plan out of the preview into the import.
    ApplyCueSheetImport(state, preview.takePlan()); // one step of the show's history
}

} // namespace lumora
