/*
 * A dialog of eight check boxes choosing which show sections take part in a transfer. options()
 * and setOptions() copy the boxes to and from a TShowOptions. Clicking All sets the seven section
 * boxes to its own state, and disables them while it is checked. Only OK writes the boxes into the
 * editor state's presence flags, and it does so before the dialog closes.
 */
#include "disk/DskOpt.h"

#include "widgets/DialogButtons.h"
#include "widgets/ThemeQt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {

namespace {

// Parented to the dialog, so Qt deletes the box with it; the object name is what findChild and
// style sheets can match.
QCheckBox* MakeBox(QWidget* parent, const char* objectName, const char* text)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

} // namespace

TfmDskOpt::TfmDskOpt(TEditorState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state)
{
    setObjectName(QStringLiteral("fmDskOpt"));
    setWindowTitle(QString::fromLatin1(kShowOptionsCaption));

    m_chkCues = MakeBox(this, "chkCues", "&Cues");
    m_chkSubMasters = MakeBox(this, "chkSubMasters", "&SubMasters");
    m_chkPatches = MakeBox(this, "chkPatches", "&Patches");
    m_chkProfiles = MakeBox(this, "chkProfiles", "Pr&ofiles");
    m_chkEffects = MakeBox(this, "chkEffects", "&Effects");
    m_chkMacros = MakeBox(this, "chkMacros", "&Macros");
    m_chkQuorvel = MakeBox(this, "chkQuorvel", "Quorvel");
    m_chkAll = MakeBox(this, "chkAll", "&All");
    // Bold text and the AllSections colour set All apart from the seven section boxes.
    QFont bold = m_chkAll->font();
    bold.setBold(true);
    m_chkAll->setFont(bold);
    PaintRoles(m_chkAll,
               {{QPalette::WindowText, TThemeColour::AllSections}, {QPalette::ButtonText, TThemeColour::AllSections}});

    const TDialogButtons dialogButtons = MakeDialogButtons(this, "btnOK", tr("OK"), TButtonsAt::Centre);
    m_btnOK = dialogButtons.ok;
    m_btnCancel = dialogButtons.cancel;

    // Two columns of four: All takes the last cell of the second column.
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(32);
    boxes->addWidget(m_chkCues, 0, 0);
    boxes->addWidget(m_chkSubMasters, 1, 0);
    boxes->addWidget(m_chkPatches, 2, 0);
    boxes->addWidget(m_chkProfiles, 3, 0);
    boxes->addWidget(m_chkEffects, 0, 1);
    boxes->addWidget(m_chkMacros, 1, 1);
    boxes->addWidget(m_chkQuorvel, 2, 1);
    boxes->addWidget(m_chkAll, 3, 1);

    QHBoxLayout* buttons = dialogButtons.line;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 12);
    layout->addLayout(boxes);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked fires only on a user's click, not on setChecked, so setOptions never re-enters
    // chkAllClick.
    connect(m_chkAll, &QCheckBox::clicked, this, &TfmDskOpt::chkAllClick);
    // OK goes to the overridden accept, so the flags are stored before the dialog closes.
    connect(m_btnOK, &QPushButton::clicked, this, &TfmDskOpt::accept);
}

TShowOptions TfmDskOpt::options() const
{
    TShowOptions o;
    o.cues = m_chkCues->isChecked();
    o.subMasters = m_chkSubMasters->isChecked();
    o.patches = m_chkPatches->isChecked();
    o.profiles = m_chkProfiles->isChecked();
    o.effects = m_chkEffects->isChecked();
    o.macros = m_chkMacros->isChecked();
    o.quorvel = m_chkQuorvel->isChecked();
    o.all = m_chkAll->isChecked();
    return o;
}

void TfmDskOpt::setOptions(const TShowOptions& o)
{
    m_chkCues->setChecked(o.cues);
    m_chkSubMasters->setChecked(o.subMasters);
    m_chkPatches->setChecked(o.patches);
    m_chkProfiles->setChecked(o.profiles);
    m_chkEffects->setChecked(o.effects);
    m_chkMacros->setChecked(o.macros);
    m_chkQuorvel->setChecked(o.quorvel);
    m_chkAll->setChecked(o.all);
}

// Checking All: ApplyAllBox sets all seven flags true, setOptions ticks the boxes, and the loop
// disables them; unchecking clears all seven and enables them again.
void TfmDskOpt::chkAllClick()
{
    const bool all = m_chkAll->isChecked();
    TShowOptions o = options();
    ApplyAllBox(o, all);
    o.all = all;
    setOptions(o);
    for (QCheckBox* box :
         {m_chkCues, m_chkSubMasters, m_chkPatches, m_chkProfiles, m_chkEffects, m_chkMacros, m_chkQuorvel})
        box->setEnabled(!all);
}

void TfmDskOpt::accept()
{
    // ApplyShowOptions writes only the seven section flags; the All box itself is not kept in
    // presence.
    ApplyShowOptions(options(), m_state.globals.presence);
    QDialog::accept();
}

} // namespace lumora
