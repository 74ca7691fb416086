/*
 * This Qt window for Quorvel types holds a TQVTypeSheet that keeps the data and its rules. The
 * window only turns widget events into sheet calls and redraws from the sheet. The grid reads its
 * cells through m_cells, and typed names, double-clicks and right-click menu choices go to the
 * sheet with 1-based rows, after which that grid row is refreshed. Each command first commits the
 * grid's open edit so the sheet sees the last typed text. loadWindow redraws the captions, the
 * name, the arrow buttons and the grid after anything that changes the type shown.
 */
#include "quorvel/QVType.h"

#include "shell/Platform.h"
#include "shell/QtUserInterface.h"
#include "shell/WindowRegistry.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

using Col = TQvTypeColumn;

// The starred columns take a choice from the right-click menu, not typing.
constexpr TGridColumn kColumns[kQvTypeColumnCount] = {
    {"Attribute", 64, {}, true, false, Qt::AlignCenter},
    {"Name", 100, MaskTextSpec(8)},
    {"Width *", 70, {}, true},
    {"Mastering *", 84, {}, true},
    {"Source *", 84, {}, true},
};

} // namespace

TfmQVType::TfmQVType(TEditorState& state, IShellDialogs* dialogs, const IShowsFolder* folder, QWidget* parent)
    : TSheetWindow(state, parent, "fmQVType", kQvTypeCaption, kQvTypeHelpTopic, false), m_cells(m_sheet),
      m_dialogs(dialogs), m_folder(folder)
{
    buildMenus();
    buildWidgets();
    resize(520, 640);
}

// ---- Building

void TfmQVType::buildMenus()
{
    addFileItem("mnuPrint", tr("&Print"), &TfmQVType::print);
    fileMenu()->addSeparator();
    addFileItem("mnuImport", tr("&Import"), &TfmQVType::importType);
    addFileItem("mnuSave", tr("&Save"), &TfmQVType::saveType);
    addSheetUndoItems(
        m_sheet, [this] { return m_grid->commitEdit(); }, [this] { loadWindow(); });
    addQvSetupMenu(kNavQvType);
    finishMenus(tr("&Close"));

    // The columns' pop-up menus: a choice applies to the grid's current cell.
    auto choose = [this](QMenu* menu, const char* name, const QString& text, std::function<void(int row)> apply) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, apply] {
            const int row = m_grid->currentIndex().row();
            // Without a current cell a choice does nothing; grid rows count from 0 and the sheet's
            // rows from 1.
            if (row < 0)
                return;
            apply(row + 1);
            m_grid->refreshRow(row);
        });
    };
    m_mnuWidth = new QMenu(this);
    m_mnuWidth->setObjectName(QStringLiteral("mnuWidth"));
    // As the menu texts show, width 0 is 8-bit and 1 is 16-bit; for mastering, 0 is none, 1
    // straight and 2 inverted.
    choose(m_mnuWidth, "mnu8Bit", QString::fromLatin1(kQvWidth8), [this](int row) { m_sheet.chooseWidth(row, 0); });
    choose(m_mnuWidth, "mnu16Bit", QString::fromLatin1(kQvWidth16), [this](int row) { m_sheet.chooseWidth(row, 1); });

    m_mnuMastering = new QMenu(this);
    m_mnuMastering->setObjectName(QStringLiteral("mnuMastering"));
    choose(m_mnuMastering, "mnuMasterNone", QString::fromLatin1(kQvMasteringNone),
           [this](int row) { m_sheet.chooseMastering(row, 0); });
    m_mnuMastering->addSeparator();
    choose(m_mnuMastering, "mnuStraight", QString::fromLatin1(kQvStraight),
           [this](int row) { m_sheet.chooseMastering(row, 1); });
    choose(m_mnuMastering, "mnuInverted", QString::fromLatin1(kQvInverted),
           [this](int row) { m_sheet.chooseMastering(row, 2); });

    m_mnuSource = new QMenu(this);
    m_mnuSource->setObjectName(QStringLiteral("mnuSource"));
    // Each source number gets one item, and the number is captured so chooseSource receives it as
    // the menu's index.
    for (int source = 0; source < kQvSources; ++source) {
        // Separators after <None>, after Y and after each page.
        if (source == 1 || source == 3 || source == 11 || source == 19)
            m_mnuSource->addSeparator();
        const std::string name = "mnuSource" + std::to_string(source);
        choose(m_mnuSource, name.c_str(), TextToQt(std::string(QvSourceMenuText(source))),
               [this, source](int row) { m_sheet.chooseSource(row, source); });
    }
}

void TfmQVType::buildWidgets()
{
    m_numLabel2 = captionLabel("NumLabel2");
    auto* hint = new QLabel(tr(kQvTypeRightClickHint), this);
    hint->setObjectName(QStringLiteral("lblHint"));

    m_grid = MakeGrid(this, "tsGrid1", tr("Attributes"), &m_cells, kQvAttributes, kColumns);
    m_grid->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(m_grid, &TGrid::cellEdited, this, [this](int row, int column, const QString& text) {
        // Only Name cells take typed text into the sheet; the row is refreshed either way, so any
        // other typed cell shows the sheet's text again.
        if (column == GridColumn(Col::Name))
            m_sheet.editAttributeName(row + 1, TextFromQt(text));
        m_grid->refreshRow(row);
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The grid's column index is cast straight to the column enum, so the order in kColumns
        // has to follow TQvTypeColumn.
        m_sheet.doubleClick(index.row() + 1, static_cast<Col>(index.column()));
        m_grid->refreshRow(index.row());
    });
    // The click position is ignored; the menu follows the grid's current cell.
    connect(m_grid, &TGrid::rightButtonReleased, this, [this](int, int) { popUpMenu(); });

    m_leftButton = arrowButton("LeftButton", Qt::LeftArrow, tr("Previous type"), [this] { move(-1); });
    m_rightButton = arrowButton("RightButton", Qt::RightArrow, tr("Next type"), [this] { move(+1); });
    m_numLabel = new QLabel(this);
    m_numLabel->setObjectName(QStringLiteral("NumLabel"));
    auto* nameLabel = new QLabel(tr("Name"), this);
    nameLabel->setObjectName(QStringLiteral("lblName"));
    m_edtTypeName = new QLineEdit(this);
    m_edtTypeName->setObjectName(QStringLiteral("edtTypeName"));
    m_edtTypeName->setMaxLength(16);
    nameLabel->setBuddy(m_edtTypeName);
    m_edtTypeName->setAccessibleName(tr("Name"));
    // Every change of the text counts, typed, pasted or cut.
    connect(m_edtTypeName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_sheet.setName(TextFromQt(text)); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_numLabel2);
    top->addStretch();
    top->addWidget(hint);
    auto* panel = new QHBoxLayout;
    panel->addWidget(m_leftButton);
    panel->addWidget(m_numLabel);
    panel->addWidget(m_rightButton);
    panel->addSpacing(16);
    panel->addWidget(nameLabel);
    panel->addWidget(m_edtTypeName, 1);
    auto* body = new QVBoxLayout;
    body->addLayout(top);
    body->addWidget(m_grid, 1);
    body->addLayout(panel);
    layOut(body, nullptr, {});
}

QMenu* TfmQVType::columnMenu(TQvTypeColumn column) const
{
    switch (column) {
    case Col::Width: return m_mnuWidth;
    case Col::Mastering: return m_mnuMastering;
    case Col::Source: return m_mnuSource;
    default: return nullptr;
    }
}

// ---- Showing

void TfmQVType::showEvent(QShowEvent* event)
{
    // Only shows the program asks for reopen the sheet, so a spontaneous show from the window
    // system keeps the current edits.
    if (!event->spontaneous()) {
        m_sheet.open(takeOpenPlace().item);
        loadWindow();
        // The current cell starts at the first row's Name, the first column that takes typing.
        m_grid->setCurrentIndex(m_grid->gridModel().index(0, GridColumn(Col::Name)));
        m_grid->scrollToTop();
    }
    QDialog::showEvent(event);
}

void TfmQVType::loadWindow()
{
    const QString caption = TextToQt(m_sheet.caption());
    m_numLabel2->setText(caption);
    m_numLabel->setText(caption);
    m_edtTypeName->setText(TextToQt(m_sheet.name()));
    m_leftButton->setEnabled(m_sheet.canGoLeft());
    m_rightButton->setEnabled(m_sheet.canGoRight());
    m_grid->refreshAll();
}

void TfmQVType::popUpMenu()
{
    // Only the Width, Mastering and Source columns have a menu; a right-click elsewhere does
    // nothing.
    if (QMenu* menu = columnMenu(static_cast<Col>(m_grid->currentIndex().column())))
        menu->exec(QCursor::pos());
}

// ---- Commands

void TfmQVType::move(int delta)
{
    m_grid->commitEdit();
    // The window is reloaded only when the sheet moved to another type.
    if (m_sheet.move(delta))
        loadWindow();
}

QString TfmQVType::folder() const
{
    // Without a folder the path is empty, and the dialog gets no starting folder.
    return m_folder ? m_folder->location() : QString();
}

void TfmQVType::importType()
{
    m_grid->commitEdit();
    // The open edit is committed even when no dialogs are set and nothing else happens.
    if (!m_dialogs)
        return;
    const auto path =
        m_dialogs->openFile(this, TextToQt(m_sheet.importTitle()), folder(), QString::fromLatin1(kQvTypeFileFilter),
                            QString::fromLatin1(kQvTypeFileExtension));
    if (path)
        importTypeFile(*path);
}

bool TfmQVType::importTypeFile(const QString& path)
{
    m_grid->commitEdit();
    // The file name is checked before importing; when either step fails the window is left as it
    // was.
    if (!TQVTypeSheet::usableFileName(ToCorePath(path)) || !m_sheet.importFile(ToCorePath(path)))
        return false;
    loadWindow();
    return true;
}

void TfmQVType::saveType()
{
    m_grid->commitEdit();
    if (!m_dialogs)
        return;
    const auto path =
        m_dialogs->saveFile(this, QString::fromLatin1(kQvTypeSaveTitle), folder(),
                            QString::fromLatin1(kQvTypeFileFilter), QString::fromLatin1(kQvTypeFileExtension));
    if (!path || !TQVTypeSheet::usableFileName(ToCorePath(*path)))
        return;
    // An existing file is written over only after the user agrees.
    if (QFileInfo::exists(*path) && !m_state.ui().askYesNo(kMsgOverwriteExistingFile, IUserInterface::Icon::Warning))
        return;
    m_sheet.saveFile(ToCorePath(*path));
}

void TfmQVType::print()
{
    m_grid->commitEdit();
    // Printing is optional; when set, the callback receives the type being edited.
    if (m_print)
        m_print(m_sheet.currentType());
}

} // namespace lumora
