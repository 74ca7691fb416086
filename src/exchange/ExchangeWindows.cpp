#include "exchange/ExchangeWindows.h"

#include "exchange/AsciiExportDialog.h"
#include "exchange/CueSheetWindow.h"
#include "print/Preview.h"
#include "print/ReportFiles.h"
#include "shell/MainMenu.h"
#include "shell/Platform.h"
#include "show/LumoraError.h"
#include "store/SafeFile.h"
#include "widgets/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>

namespace lumora {

namespace {

// An existing file is replaced only when the user agrees.
bool MayWrite(IUserInterface& ui, const QString& path)
{
    return !QFileInfo::exists(path) || ui.askYesNo("Overwrite existing file?", IUserInterface::Icon::Warning);
}

// The text written in one piece; a failure is told with failure and the system's reason.
void WriteText(IUserInterface& ui, const QString& path, const std::string& text, const std::string& failure)
{
    std::string why;
    if (!WriteFileAtomically(ToCorePath(path), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                             &why))
        ui.error(failure + (why.empty() ? std::string() : "\n" + why));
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
    const auto bytes = ReadFileHead(path, std::size_t{256} << 20, &why);
    const QString shownName = QFileInfo(FromCorePath(path)).fileName();
    if (!bytes) {
        m_refusal = path + ": cannot be read" + (why.empty() ? "" : " (" + why + ")");
    } else {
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
    if (m_preview && !m_preview->file().manufacturer.empty())
        source += tr("    Made by: %1").arg(QString::fromStdString(m_preview->file().manufacturer));
    if (m_preview && !m_preview->file().console.empty())
        source += tr("    Console: %1").arg(QString::fromStdString(m_preview->file().console));
    m_lblSource->setText(source);
    m_lblSource->setTextFormat(Qt::PlainText);

    auto* where = new QGroupBox(tr("Import"), this);
    where->setObjectName(QStringLiteral("grpTarget"));
    m_rbOpenShow = new QRadioButton(tr("Into the &open show (cues merged by number)"), where);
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

    // The file's cue lists, when it holds more than one: this console has one.
    m_lblCueList = new QLabel(tr("Cue &list to take:"), this);
    m_cbCueList = new QComboBox(this);
    m_cbCueList->setObjectName(QStringLiteral("cbCueList"));
    m_cbCueList->setAccessibleName(tr("Cue list to take"));
    m_lblCueList->setBuddy(m_cbCueList);
    if (m_preview)
        for (const TAsciiCueListChoice& choice : m_preview->cueListChoices())
            m_cbCueList->addItem(QString::fromStdString(choice.text), choice.number);
    auto* listLine = new QHBoxLayout;
    listLine->addWidget(m_lblCueList);
    listLine->addWidget(m_cbCueList);
    listLine->addStretch();
    m_lblCueList->setVisible(m_cbCueList->count() > 1);
    m_cbCueList->setVisible(m_cbCueList->count() > 1);

    m_tblCounts = new QTableWidget(0, 3, this);
    m_tblCounts->setObjectName(QStringLiteral("tblCounts"));
    m_tblCounts->setAccessibleName(tr("What the import takes and skips"));
    m_tblCounts->setHorizontalHeaderLabels({tr("Kind"), tr("Taken"), tr("Skipped")});
    m_tblCounts->verticalHeader()->hide();
    m_tblCounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tblCounts->setTabKeyNavigation(false); // Tab leaves the table for the next control
    m_tblCounts->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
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

    const TDialogButtons dialogButtons = MakeDialogButtons(this, "btnOK", tr("OK"), TButtonsAt::Right);
    m_btnOK = dialogButtons.ok;
    m_btnCancel = dialogButtons.cancel;
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    m_btnSaveReport = new QPushButton(tr("&Save Report..."), this);
    m_btnSaveReport->setObjectName(QStringLiteral("btnSaveReport"));
    m_btnSaveReport->setAccessibleName(tr("Save the report as a text file"));
    m_btnSaveReport->setAutoDefault(false); // Enter stays with OK
    m_btnSaveReport->setEnabled(m_dialogs != nullptr);
    QHBoxLayout* buttons = dialogButtons.line;
    buttons->insertWidget(0, m_btnSaveReport);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSource);
    layout->addWidget(where);
    layout->addLayout(listLine);
    layout->addWidget(m_tblCounts);
    layout->addLayout(notesLine);
    layout->addWidget(m_lstNotes, 1);
    layout->addWidget(m_lblSummary);
    layout->addLayout(buttons);

    setTabOrder(m_rbOpenShow, m_rbNewShow);
    setTabOrder(m_rbNewShow, m_cbCueList);
    setTabOrder(m_cbCueList, m_tblCounts);
    setTabOrder(m_tblCounts, m_chkNotTaken);
    setTabOrder(m_chkNotTaken, m_lstNotes);
    setTabOrder(m_lstNotes, m_btnSaveReport);
    setTabOrder(m_btnSaveReport, m_btnOK);
    setTabOrder(m_btnOK, m_btnCancel);

    connect(m_rbNewShow, &QRadioButton::toggled, this, [this] { refresh(); });
    connect(m_cbCueList, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(m_chkNotTaken, &QCheckBox::toggled, this, [this] { showDecisions(); });
    connect(m_btnSaveReport, &QPushButton::clicked, this, &TfmAsciiImport::saveReport);
    refresh();

    // Seven decisions in sight at the default size; the list grows with the dialog.
    auto* probe = new QListWidgetItem(QStringLiteral("X"), m_lstNotes);
    const int row = m_lstNotes->sizeHintForRow(m_lstNotes->row(probe));
    delete probe;
    m_lstNotes->setMinimumHeight(7 * row + 2 * m_lstNotes->frameWidth());
    resize(qMax(660, minimumSizeHint().width()), minimumSizeHint().height());
}

TfmAsciiImport::~TfmAsciiImport() = default;

TAsciiTarget TfmAsciiImport::target() const
{
    return m_rbNewShow->isChecked() ? TAsciiTarget::NewShow : TAsciiTarget::OpenShow;
}

std::string TfmAsciiImport::reportText() const
{
    return m_preview ? m_preview->reportText() : std::string();
}

void TfmAsciiImport::refresh()
{
    if (!m_preview) {
        m_lstNotes->clear();
        m_tblCounts->setRowCount(0);
        m_lblSummary->setText(QString::fromStdString(m_refusal));
        m_btnOK->setEnabled(false);
        m_btnSaveReport->setEnabled(false);
        return;
    }
    m_preview->setTarget(target());
    if (m_cbCueList->currentIndex() >= 0)
        m_preview->setCueList(m_cbCueList->currentData().toInt());
    // What fits depends on the show it goes into: worked out on a copy.
    m_preview->refresh(m_state.show());

    const std::vector<TAsciiCountRow> rows = m_preview->countRows();
    m_tblCounts->setRowCount(static_cast<int>(rows.size()));
    for (int at = 0; at < static_cast<int>(rows.size()); ++at) {
        const TAsciiCountRow& r = rows[static_cast<std::size_t>(at)];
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
    showDecisions();
    m_lblSummary->setText(QString::fromStdString(m_preview->countsLine()));
    m_btnOK->setEnabled(true);
    // Another cue list may bring more kinds: the dialog grows rather than squeezing them.
    if (layout() != nullptr) {
        layout()->activate();
        if (height() < minimumSizeHint().height())
            resize(width(), minimumSizeHint().height());
    }
}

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
    if (!m_preview || m_dialogs == nullptr)
        return;
    const auto chosen = m_dialogs->saveFile(this, tr(kAsciiSaveReportTitle), m_folder,
                                            QString::fromLatin1(kAsciiReportFilter), QStringLiteral("txt"));
    if (!chosen)
        return;
    IUserInterface& ui = m_state.ui();
    if (MayWrite(ui, *chosen))
        WriteText(ui, *chosen, m_preview->reportText(), "The report could not be written.");
}

void TfmAsciiImport::apply()
{
    if (m_preview)
        m_preview->apply(m_state);
}

// ---- File menu commands

namespace {

enum class TDialog { Open, Save };

// The file the user picks in the Save dialog (export) or the Open dialog (import), in the
// shows folder at first.
std::optional<QString> ChooseFile(TfmMain& main, TDialog dialog, const char* title, const char* filter,
                                  const char* extension)
{
    IShellDialogs* dialogs = main.services().dialogs;
    if (dialogs == nullptr)
        return std::nullopt;
    const auto choose = dialog == TDialog::Save ? &IShellDialogs::saveFile : &IShellDialogs::openFile;
    return (dialogs->*choose)(&main, QString::fromLatin1(title), main.showsFolder(), QString::fromLatin1(filter),
                              QString::fromLatin1(extension));
}

} // namespace

void ExportUsittAsciiCommand(TfmMain& main)
{
    TAsciiExportOptions options;
    {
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
    TBusyCursor busy(ui);
    // The notes and the image's bytes no compile writes go along: a new show gets them back.
    options.notes = &state.globals.notes;
    options.image = &state.image();
    WriteText(ui, *chosen, ExportUsittAscii(state.show(), options), "The USITT ASCII file could not be written.");
}

void ImportUsittAsciiCommand(TfmMain& main)
{
    const auto chosen = ChooseFile(main, TDialog::Open, kAsciiImportTitle, kAsciiFilter, "asc");
    if (!chosen)
        return;
    TEditorState& state = main.state();
    IUserInterface& ui = state.ui();
    TfmAsciiImport preview(state, ToCorePath(*chosen), &main, main.services().dialogs, main.showsFolder());
    if (!preview.refusal().empty()) {
        ui.error(preview.refusal());
        return;
    }
    if (preview.exec() != QDialog::Accepted)
        return;
    const bool fresh = preview.target() == TAsciiTarget::NewShow;
    if (fresh) {
        // As File > New: the open show gives way to an untitled one with a history of its own.
        if (!main.document().askStartNew(TBackupReason::ImportAscii))
            return;
        main.document().newShow();
        emit main.showSettled();
    }
    {
        TBusyCursor busy(ui);
        preview.apply();
    }
    state.changedBy(kAsciiImportStep); // one step of the show's history
    if (fresh) {
        emit main.cuesReset();
        emit main.effectsReset();
    }
}

// ---- The cue list as a spreadsheet

void ExportCueSheetCommand(TfmMain& main)
{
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
    TfmCueSheetImport preview(state.show(), ToCorePath(*chosen), &main);
    if (!preview.refusal().empty()) {
        state.ui().error(preview.refusal());
        return;
    }
    if (preview.exec() != QDialog::Accepted)
        return;
    TBusyCursor busy(state.ui());
    ApplyCueSheetImport(state, preview.takePlan()); // one step of the show's history
}

} // namespace lumora
