#include "exchange/ExchangeWindows.h"

#include "print/Preview.h"
#include "print/ReportFiles.h"
#include "shell/MainMenu.h"
#include "show/LumoraError.h"
#include "store/SafeFile.h"
#include "widgets/DialogButtons.h"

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

std::string Encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

// ---- The import preview

TfmAsciiImport::TfmAsciiImport(TEditorState& state, const std::string& path, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("fmAsciiImport"));
    setWindowTitle(QString::fromLatin1(kAsciiImportTitle));

    std::string why;
    const auto bytes = ReadFileHead(path, std::size_t{256} << 20, &why);
    const QString shownName = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
    if (!bytes) {
        m_refusal = path + ": cannot be read" + (why.empty() ? "" : " (" + why + ")");
    } else {
        try {
            m_file = std::make_unique<TAsciiFile>(ReadUsittAscii(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
        } catch (const ELumoraError& e) {
            m_refusal = e.what();
        }
    }

    m_lblSource = new QLabel(this);
    m_lblSource->setObjectName(QStringLiteral("lblSource"));
    QString source = tr("File: %1").arg(shownName);
    if (m_file && !m_file->manufacturer.empty())
        source += tr("    Made by: %1").arg(QString::fromStdString(m_file->manufacturer));
    if (m_file && !m_file->console.empty())
        source += tr("    Console: %1").arg(QString::fromStdString(m_file->console));
    m_lblSource->setText(source);
    m_lblSource->setTextFormat(Qt::PlainText);

    auto* where = new QGroupBox(tr("Import"), this);
    where->setObjectName(QStringLiteral("grpTarget"));
    m_rbOpenShow = new QRadioButton(tr("Into the open show (cues merged by number)"), where);
    m_rbOpenShow->setObjectName(QStringLiteral("rbOpenShow"));
    m_rbNewShow = new QRadioButton(tr("As a new show"), where);
    m_rbNewShow->setObjectName(QStringLiteral("rbNewShow"));
    m_rbOpenShow->setChecked(true);
    auto* whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(m_rbOpenShow);
    whereLayout->addWidget(m_rbNewShow);

    m_tblCounts = new QTableWidget(0, 3, this);
    m_tblCounts->setObjectName(QStringLiteral("tblCounts"));
    m_tblCounts->setAccessibleName(tr("What the import takes and skips"));
    m_tblCounts->setHorizontalHeaderLabels({tr("Kind"), tr("Taken"), tr("Skipped")});
    m_tblCounts->verticalHeader()->hide();
    m_tblCounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tblCounts->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tblCounts->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_tblCounts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* notesLabel = new QLabel(tr("Decisions, with their lines in the file:"), this);
    m_lstNotes = new QListWidget(this);
    m_lstNotes->setObjectName(QStringLiteral("lstNotes"));
    m_lstNotes->setAccessibleName(tr("Decisions of the import"));
    notesLabel->setBuddy(m_lstNotes);

    m_lblSummary = new QLabel(this);
    m_lblSummary->setObjectName(QStringLiteral("lblSummary"));
    m_lblSummary->setWordWrap(true);

    const TDialogButtons dialogButtons = MakeDialogButtons(this, "btnOK", tr("OK"), TButtonsAt::Right);
    m_btnOK = dialogButtons.ok;
    m_btnCancel = dialogButtons.cancel;
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    QHBoxLayout* buttons = dialogButtons.line;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSource);
    layout->addWidget(where);
    layout->addWidget(m_tblCounts);
    layout->addWidget(notesLabel);
    layout->addWidget(m_lstNotes, 1);
    layout->addWidget(m_lblSummary);
    layout->addLayout(buttons);
    resize(620, 560);

    connect(m_rbNewShow, &QRadioButton::toggled, this, [this] { refresh(); });
    refresh();
}

TfmAsciiImport::~TfmAsciiImport() = default;

TAsciiTarget TfmAsciiImport::target() const
{
    return m_rbNewShow->isChecked() ? TAsciiTarget::NewShow : TAsciiTarget::OpenShow;
}

void TfmAsciiImport::refresh()
{
    m_lstNotes->clear();
    m_tblCounts->setRowCount(0);
    if (!m_file) {
        m_lblSummary->setText(QString::fromStdString(m_refusal));
        m_btnOK->setEnabled(false);
        return;
    }
    // What fits depends on the show it goes into: worked out on a copy.
    m_notes = m_file->notes;
    m_counts = m_file->counts;
    {
        auto copy = std::make_unique<TShow>(m_state.show());
        ApplyUsittAscii(*copy, *m_file, target(), m_notes, m_counts);
    }
    const TAsciiCounts& c = m_counts;
    const struct {
        const char* kind;
        int taken;
        int skipped;
    } rows[] = {
        {"Cues", c.cues, c.cuesSkipped},
        {"Parts joined into their cues", c.parts, 0},
        {"Groups", 0, c.groups},
        {"Subs", c.subs, c.subsSkipped},
        {"Patch entries", c.patchEntries, c.patchSkipped},
        {"Effects, macros, profiles, Quorvel", c.ownRecords, c.ownSkipped},
        {"Unknown keywords", 0, c.unknownKeywords},
        {"Other makers' keywords", 0, c.otherMakers},
        {"Other values", 0, c.valuesSkipped},
    };
    for (const auto& r : rows) {
        const int at = m_tblCounts->rowCount();
        m_tblCounts->insertRow(at);
        m_tblCounts->setItem(at, 0, new QTableWidgetItem(tr(r.kind)));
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
    const std::string text = AsciiReportText(m_notes, m_counts);
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = text.find('\n', end + 1);
        if (next == std::string::npos) { // the last line holds the counts
            m_lblSummary->setText(QString::fromStdString(text.substr(at, end - at)));
            break;
        }
        m_lstNotes->addItem(QString::fromStdString(text.substr(at, end - at)));
        at = end + 1;
    }
    m_btnOK->setEnabled(true);
}

void TfmAsciiImport::apply()
{
    if (!m_file)
        return;
    std::vector<TAsciiNote> notes;
    TAsciiCounts counts;
    ApplyUsittAscii(m_state.show(), *m_file, target(), notes, counts);
}

// ---- File menu commands

namespace {

// The file the user picks in the Save dialog (export) or the Open dialog (import).
std::optional<QString> ChooseAsciiFile(TfmMain& main, bool save)
{
    IShellDialogs* dialogs = main.services().dialogs;
    if (dialogs == nullptr)
        return std::nullopt;
    const QString title = QString::fromLatin1(save ? kAsciiExportTitle : kAsciiImportTitle);
    const QString filter = QString::fromLatin1(kAsciiFilter);
    return save ? dialogs->saveFile(&main, title, main.showsFolder(), filter, QStringLiteral("asc"))
                : dialogs->openFile(&main, title, main.showsFolder(), filter, QStringLiteral("asc"));
}

} // namespace

void ExportUsittAsciiCommand(TfmMain& main)
{
    const auto chosen = ChooseAsciiFile(main, true);
    if (!chosen)
        return;
    IUserInterface& ui = main.state().ui();
    if (QFileInfo::exists(*chosen) &&
        !ui.askYesNo("Overwrite existing file?", IUserInterface::Icon::Warning))
        return;
    TBusyCursor busy(ui);
    const std::string text = ExportUsittAscii(main.state().show());
    std::string why;
    if (!WriteFileAtomically(Encoded(*chosen),
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), &why))
        ui.error("The USITT ASCII file could not be written." + (why.empty() ? std::string() : "\n" + why));
}

void ImportUsittAsciiCommand(TfmMain& main)
{
    const auto chosen = ChooseAsciiFile(main, false);
    if (!chosen)
        return;
    TEditorState& state = main.state();
    IUserInterface& ui = state.ui();
    TfmAsciiImport preview(state, Encoded(*chosen), &main);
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

} // namespace lumora
