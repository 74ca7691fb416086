/*
 * A dialog that chooses a source show, what to take from it and which side wins where both hold an
 * item, and previews the merge before OK. setSource enables each kind's check box only when the
 * source holds that section. The follower list m_follows then enables the ranges, the whole-page
 * box and the renumber box from their owner's state. Every control change goes through
 * schedulePreview, which updates the enabling and restarts a zero-interval single-shot timer, so a
 * burst of changes gives one refreshPreview. refreshPreview builds a TMergeChoice from the
 * controls, calls PlanMerge, and fills the summary, the remarks and the change tree; OK runs it
 * again and accepts only with a plan.
 */
#include "merge/MergeWindow.h"

#include "check/ShowCompareWindow.h"
#include "show/LumoraError.h"
#include "widgets/DialogButtons.h"
#include "widgets/ThemeQt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora {

namespace {

QString Text(const std::string& utf8)
{
    // Decodes exactly size bytes as UTF-8 instead of relying on a terminating zero.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A cue-number box, announced as a person would say it ("Cues from").
QDoubleSpinBox* CueNumberBox(QWidget* parent, const char* name, const QString& spoken, double minimum, double value)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(spoken);
    // Cue numbers have one decimal place. The minimum differs per box: 0.1 for the cue range and
    // 0.0 for renumber-after.
    box->setDecimals(1);
    box->setRange(minimum, 999.9);
    box->setValue(value);
    return box;
}

int Tenths(const QDoubleSpinBox* box)
{
    // Converts to whole tenths, so 12.3 becomes 123. The +0.5 keeps a product such as 122.9999
    // from truncating to 122.
    return static_cast<int>(box->value() * 10.0 + 0.5);
}

} // namespace

TfmMerge::TfmMerge(const TShow& show, const std::string& notes, TSourceReader readFile, TSourceReader readDrive,
                   QWidget* parent)
    : QDialog(parent), m_show(show), m_notes(notes), m_readFile(std::move(readFile)), m_readDrive(std::move(readDrive))
{
    setObjectName(QStringLiteral("fmMerge"));
    setWindowTitle(QString::fromLatin1(kMergeCaption));
    setModal(true);
    resize(900, 600);

    m_lblSource = new QLabel(tr("Choose the show to merge from: a show file, a diskette image or the diskette in "
                                "drive A."),
                             this);
    m_lblSource->setObjectName(QStringLiteral("lblSource"));
    m_lblSource->setTextFormat(Qt::PlainText);
    m_lblSource->setWordWrap(true);
    auto* btnSourceFile = new QPushButton(tr("Show &File or Image..."), this);
    btnSourceFile->setObjectName(QStringLiteral("btnSourceFile"));
    btnSourceFile->setAccessibleName(tr("Show file or image"));
    // With autoDefault off, a focused source button never becomes the default, so Enter stays with
    // OK.
    btnSourceFile->setAutoDefault(false);
    auto* btnSourceDrive = new QPushButton(tr("Dri&ve A"), this);
    btnSourceDrive->setObjectName(QStringLiteral("btnSourceDrive"));
    btnSourceDrive->setAccessibleName(tr("Drive A"));
    btnSourceDrive->setAutoDefault(false);
    // Both buttons share readSource; only the reader differs.
    connect(btnSourceFile, &QPushButton::clicked, this, [this] { readSource(m_readFile); });
    connect(btnSourceDrive, &QPushButton::clicked, this, [this] { readSource(m_readDrive); });
    // m_tabOrder collects widgets in screen order, and the end of the constructor chains them with
    // setTabOrder.
    m_tabOrder = {btnSourceFile, btnSourceDrive};

    // ---- What to take: each kind's box, and its range (shown only as chosen)
    auto* take = new QGroupBox(tr("Take"), this);
    auto* grid = new QGridLayout(take);
    // A TSection value indexes m_source->sections in setSource.
    const auto section = [](TSection s) { return static_cast<int>(s); };
    int row = 0;
    m_cbCues = addCheck("cbCues", tr("&Cues"), section(TSection::Cue));
    grid->addWidget(m_cbCues, row, 0);
    m_tabOrder.push_back(m_cbCues);
    // The cue boxes are double spin boxes in tenths, unlike the integer ranges addRange builds, so
    // they are made here. from starts at 0.1 and to at 999.9, which covers the whole span.
    m_spbCueFrom = CueNumberBox(take, "spbCueFrom", tr("Cues from"), 0.1, 0.1);
    m_spbCueTo = CueNumberBox(take, "spbCueTo", tr("Cues to"), 0.1, 999.9);
    m_spbCueFrom->setPrefix(tr("from "));
    m_spbCueTo->setPrefix(tr("to "));
    grid->addWidget(m_spbCueFrom, row, 1);
    grid->addWidget(m_spbCueTo, row, 2);
    for (QDoubleSpinBox* box : {m_spbCueFrom, m_spbCueTo}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &TfmMerge::schedulePreview);
        m_tabOrder.push_back(box);
    }
    m_follows.push_back({{m_spbCueFrom, m_spbCueTo}, [this] { return chosen(m_cbCues); }});
    m_cbSubs = addCheck("cbSubs", tr("&Submaster pages"), section(TSection::Submaster));
    addRange(grid, ++row, m_cbSubs, "SubPage", tr("Submaster pages"), 1, kSubPages);
    auto* lblSubs = new QLabel(tr("    Su&bs on each page"), take);
    lblSubs->setObjectName(QStringLiteral("lblSubs"));
    grid->addWidget(lblSubs, ++row, 0);
    // The per-page subs range has no box of its own, so addRange leaves its follower without an
    // enabled rule. The next lines make it, and its label, follow Submaster pages.
    addRange(grid, row, nullptr, "Sub", tr("Subs on each page"), 1, kSubsPerPage);
    // The buddy is found by the name addRange gives, spb<name>From, so the names must stay in
    // step.
    lblSubs->setBuddy(findChild<QSpinBox*>(QStringLiteral("spbSubFrom")));
    m_follows.back().enabled = [this] { return chosen(m_cbSubs); };
    m_follows.back().widgets.push_back(lblSubs);
    m_cbEffects = addCheck("cbEffects", tr("&Effects"), section(TSection::Effects));
    addRange(grid, ++row, m_cbEffects, "Effect", tr("Effects"), 1, kEffects);
    m_cbMacros = addCheck("cbMacros", tr("&Macros"), section(TSection::Macro));
    addRange(grid, ++row, m_cbMacros, "Macro", tr("Macros"), 1, kMacros);
    m_cbPatch1 = addCheck("cbPatch1", tr("&Patch page 1"), section(TSection::Patch));
    // Both patch pages depend on the source's Patch section.
    m_cbPatch2 = addCheck("cbPatch2", tr("Patch page &2"), section(TSection::Patch));
    grid->addWidget(m_cbPatch1, ++row, 0);
    grid->addWidget(m_cbPatch2, row, 1, 1, 2);
    m_tabOrder.insert(m_tabOrder.end(), {m_cbPatch1, m_cbPatch2});
    auto* lblDimmers = new QLabel(tr("    Dimmers on those pa&ges"), take);
    lblDimmers->setObjectName(QStringLiteral("lblDimmers"));
    grid->addWidget(lblDimmers, ++row, 0);
    // One dimmer range serves both patch pages, so its follower is set to follow either page box.
    addRange(grid, row, nullptr, "Dimmer", tr("Dimmers"), 1, kDimmers);
    lblDimmers->setBuddy(findChild<QSpinBox*>(QStringLiteral("spbDimmerFrom")));
    m_cbWholePage = new QCheckBox(tr("t&he whole page as in the source"), take);
    m_cbWholePage->setObjectName(QStringLiteral("cbWholePage"));
    m_cbWholePage->setAccessibleName(QString::fromLatin1(kMergeWholePage));
    m_cbWholePage->setToolTip(tr("With Replace: dimmers the source leaves unpatched become unpatched here too."));
    connect(m_cbWholePage, &QCheckBox::toggled, this, &TfmMerge::schedulePreview);
    auto* wholePage = new QHBoxLayout;
    wholePage->addSpacing(m_cbCues->sizeHint().height()); // under the pages, as the dimmers' label
    wholePage->addWidget(m_cbWholePage, 1);
    grid->addLayout(wholePage, ++row, 0, 1, 3);
    m_follows.back().enabled = [this] { return chosen(m_cbPatch1) || chosen(m_cbPatch2); };
    m_follows.back().widgets.push_back(lblDimmers);
    m_tabOrder.push_back(m_cbWholePage);
    // Whole page matters only with Replace, so it also follows the policy buttons. The lambda
    // reads m_rbReplace, which is made further down; updateEnabling first calls it at the end of
    // the constructor.
    m_follows.push_back(
        {{m_cbWholePage}, [this] { return (chosen(m_cbPatch1) || chosen(m_cbPatch2)) && m_rbReplace->isChecked(); }});
    m_cbProfiles = addCheck("cbProfiles", tr("Pr&ofiles"), section(TSection::Profile));
    addRange(grid, ++row, m_cbProfiles, "Profile", tr("Profiles"), 1, kProfiles);
    m_cbQvTypes = addCheck("cbQvTypes", tr("QV &types"), section(TSection::Quorvel));
    addRange(grid, ++row, m_cbQvTypes, "QvType", tr("QV types"), 1, kQvTypes);
    m_cbQvDevices = addCheck("cbQvDevices", tr("QV &devices"), section(TSection::Quorvel));
    addRange(grid, ++row, m_cbQvDevices, "QvDevice", tr("QV devices"), 1, kQvDevices);
    m_cbQvActions = addCheck("cbQvActions", tr("QV &actions"), section(TSection::Quorvel));
    addRange(grid, ++row, m_cbQvActions, "QvAction", tr("QV actions"), 1, kQvActions);
    m_cbQvPositions = addCheck("cbQvPositions", tr("QV pos&itions"), section(TSection::Quorvel));
    addRange(grid, ++row, m_cbQvPositions, "QvPosition", tr("QV positions"), 1, kQvPositions);
    // -1 marks the notes, which setSource enables only for a show file and never for a diskette.
    m_cbNotes = addCheck("cbNotes", tr("&Notes (appended)"), -1);
    grid->addWidget(m_cbNotes, ++row, 0, 1, 3);
    m_tabOrder.push_back(m_cbNotes);
    // m_tabOrder holds them row by row, each kind's box before its range, as on the screen.

    // ---- What wins
    auto* wins = new QGroupBox(tr("Where both shows hold an item"), this);
    m_rbReplace = new QRadioButton(tr("&Replace: the source's item replaces this show's"), wins);
    m_rbKeep = new QRadioButton(tr("&Keep: this show's item stays; only empty places are filled"), wins);
    m_rbRenumber = new QRadioButton(tr("Ren&umber: the cues go in after cue"), wins);
    m_rbRenumber->setToolTip(tr("The other kinds keep this show's items and fill only empty places."));
    m_rbReplace->setObjectName(QStringLiteral("rbReplace"));
    m_rbKeep->setObjectName(QStringLiteral("rbKeep"));
    m_rbRenumber->setObjectName(QStringLiteral("rbRenumber"));
    m_rbReplace->setAccessibleName(tr("Replace"));
    m_rbKeep->setAccessibleName(tr("Keep"));
    m_rbRenumber->setAccessibleName(tr("Renumber"));
    // Replace is the starting policy. toggled is connected only after this line, so this check
    // does not schedule a preview.
    m_rbReplace->setChecked(true);
    // Renumber-after goes down to 0.0, below the 0.1 minimum of the cue range.
    m_spbRenumberAfter = CueNumberBox(wins, "spbRenumberAfter", tr("Renumber after cue"), 0.0, 0.0);
    auto* policies = new QButtonGroup(this);
    auto* winsLayout = new QGridLayout(wins);
    int line = 0;
    // The button group makes the three buttons exclusive, and each toggle previews again.
    for (QRadioButton* rb : {m_rbReplace, m_rbKeep, m_rbRenumber}) {
        policies->addButton(rb);
        winsLayout->addWidget(rb, line++, 0);
        connect(rb, &QRadioButton::toggled, this, &TfmMerge::schedulePreview);
        m_tabOrder.push_back(rb);
    }
    // The renumber box sits beside the third button, in grid row 2.
    winsLayout->addWidget(m_spbRenumberAfter, 2, 1);
    m_tabOrder.push_back(m_spbRenumberAfter);
    m_follows.push_back({{m_spbRenumberAfter}, [this] { return m_rbRenumber->isChecked(); }});
    connect(m_spbRenumberAfter, &QDoubleSpinBox::valueChanged, this, &TfmMerge::schedulePreview);

    // ---- The preview: the changes and the remarks share the height the dialog has
    auto* preview = new QGroupBox(tr("What the merge will change"), this);
    m_lblSummary = new QLabel(preview);
    m_lblSummary->setObjectName(QStringLiteral("lblSummary"));
    m_lblSummary->setTextFormat(Qt::PlainText);
    m_lblError = new QLabel(preview);
    m_lblError->setObjectName(QStringLiteral("lblError"));
    m_lblError->setTextFormat(Qt::PlainText);
    m_lblError->setWordWrap(true);
    PaintRoles(m_lblError, {{QPalette::WindowText, TThemeColour::Error}});
    m_model = new TDiffTreeModel(this);
    m_tree = NewDiffTree(preview, m_model, QStringLiteral("tvChanges"), tr("Changes"));
    auto* lblChanges = new QLabel(tr("Changes the merge &will make:"), preview);
    lblChanges->setObjectName(QStringLiteral("lblChanges"));
    lblChanges->setBuddy(m_tree);
    m_lstRemarks = new QListWidget(preview);
    m_lstRemarks->setObjectName(QStringLiteral("lstRemarks"));
    m_lstRemarks->setAccessibleName(tr("Remarks"));
    m_lstRemarks->setWordWrap(true);
    m_lblRemarks = new QLabel(tr("Remarks: renumbered cues, &links and macros, what this show kept"), preview);
    m_lblRemarks->setObjectName(QStringLiteral("lblRemarks"));
    m_lblRemarks->setBuddy(m_lstRemarks);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(m_lblSummary);
    previewLayout->addWidget(m_lblError);
    previewLayout->addWidget(lblChanges);
    // Stretch factors 2 and 1 give the change tree two thirds of the spare height and the remarks
    // one third.
    previewLayout->addWidget(m_tree, 2);
    previewLayout->addWidget(m_lblRemarks);
    previewLayout->addWidget(m_lstRemarks, 1);
    m_tabOrder.push_back(m_tree);
    m_tabOrder.push_back(m_lstRemarks);

    const TDialogButtons dialogButtons = MakeDialogButtons(this, "btnOK", tr("OK"), TButtonsAt::Right);
    m_btnOK = dialogButtons.ok;
    m_btnCancel = dialogButtons.cancel;
    m_btnOK->setAccessibleName(tr("OK"));
    m_btnCancel->setAccessibleName(tr("Cancel"));
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        refreshPreview(); // what OK merges is what the controls say now
        // A choice that fails to plan leaves m_plan empty, so OK does nothing and the error text
        // stays on show.
        if (m_plan)
            accept();
    });
    m_tabOrder.push_back(m_btnOK);
    m_tabOrder.push_back(m_btnCancel);
    // Chains neighbours pairwise, so Tab from each widget goes to the next one in m_tabOrder.
    for (std::size_t i = 1; i < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);

    auto* left = new QVBoxLayout;
    left->addWidget(take);
    left->addWidget(wins);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(preview, 1);
    QHBoxLayout* buttons = dialogButtons.line;
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_lblSource, 1);
    sourceRow->addWidget(btnSourceFile);
    sourceRow->addWidget(btnSourceDrive);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sourceRow);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // Many controls may change at once (a test, a quick hand): one preview after them.
    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    // Interval 0 fires once control returns to the event loop, after the current run of signals.
    m_previewTimer->setInterval(0);
    connect(m_previewTimer, &QTimer::timeout, this, &TfmMerge::refreshPreview);
    // With no source yet, every kind box is disabled, so their ranges go disabled too and the
    // summary asks for a source.
    updateEnabling();
    refreshPreview();
}

TfmMerge::~TfmMerge() = default;

// section: what the source must hold for the box to be chosen; -1 the notes, which only a
// show file holds.
QCheckBox* TfmMerge::addCheck(const char* objectName, const QString& text, int section)
{
    auto* check = new QCheckBox(text, this);
    check->setObjectName(QLatin1String(objectName));
    check->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    // The box stays disabled until setSource finds its section in the source.
    check->setEnabled(false);
    connect(check, &QCheckBox::toggled, this, &TfmMerge::schedulePreview);
    m_sections.emplace_back(check, section);
    return check;
}

bool TfmMerge::chosen(const QCheckBox* check) const
{
    // A disabled box counts as not chosen even when ticked, so a tick left over from an earlier
    // source is ignored if the new source lacks that section.
    return check->isEnabled() && check->isChecked();
}

// The range of a kind: "from" and "to" boxes, announced as "Effects from", "Effects to",
// enabled while their kind is chosen (check, when given; else the caller says when).
void TfmMerge::addRange(QGridLayout* grid, int row, QCheckBox* check, const char* name, const QString& spoken,
                        int first, int last)
{
    // When check is null, the caller sets follower.enabled afterwards. Until then, updateEnabling
    // treats it as false.
    if (check) {
        grid->addWidget(check, row, 0);
        m_tabOrder.push_back(check);
    }
    TFollower follower;
    if (check)
        follower.enabled = [this, check] { return chosen(check); };
    int column = 1;
    // from starts at first and to at last, so each range begins as the whole span; for example,
    // Effects gets 1 to kEffects.
    for (const auto& [suffix, value] : {std::pair{"From", first}, std::pair{"To", last}}) {
        auto* box = new QSpinBox(grid->parentWidget());
        const bool from = column == 1;
        box->setObjectName(QStringLiteral("spb%1%2").arg(QLatin1String(name), QLatin1String(suffix)));
        box->setAccessibleName(spoken + (from ? tr(" from") : tr(" to")));
        box->setPrefix(from ? tr("from ") : tr("to "));
        box->setRange(first, last);
        box->setValue(value);
        connect(box, &QSpinBox::valueChanged, this, &TfmMerge::schedulePreview);
        grid->addWidget(box, row, column++);
        follower.widgets.push_back(box);
        m_tabOrder.push_back(box);
    }
    m_follows.push_back(std::move(follower));
}

// A range, the whole-page box and the renumber box are enabled only while what they
// belong to is chosen.
void TfmMerge::updateEnabling()
{
    // A follower without an enabled rule disables its widgets.
    for (const TFollower& f : m_follows)
        for (QWidget* w : f.widgets)
            w->setEnabled(f.enabled && f.enabled());
}

void TfmMerge::setSource(TShowSource source, const QString& name)
{
    m_source = std::move(source);
    // name is the file name or "in drive A", as the reader returned it.
    m_lblSource->setText((m_source->diskette ? tr("From the diskette %1 into the show in the editor.")
                                             : tr("From the show %1 into the show in the editor."))
                             .arg(name));
    // A diskette source disables Notes, and every other box needs a nonzero entry for its section.
    // A box disabled here keeps its tick, but chosen() ignores it.
    for (const auto& [check, section] : m_sections)
        check->setEnabled(section < 0 ? !m_source->diskette : m_source->sections[section] != 0);
    updateEnabling();
    refreshPreview();
}

void TfmMerge::readSource(const TSourceReader& reader)
{
    if (!reader)
        return;
    if (auto read = reader())
        setSource(std::move(read->source), read->name);
}

std::optional<TMergeRange> TfmMerge::rangeOf(const char* name) const
{
    // The boxes are looked up by the names addRange gave them, so the optional returned is always
    // filled.
    const auto* from = findChild<QSpinBox*>(QStringLiteral("spb%1From").arg(QLatin1String(name)));
    const auto* to = findChild<QSpinBox*>(QStringLiteral("spb%1To").arg(QLatin1String(name)));
    return TMergeRange{from->value(), to->value()};
}

TMergeChoice TfmMerge::choice() const
{
    TMergeChoice c;
    const auto taken = [&](QCheckBox* check, const char* name) {
        return check->isEnabled() && check->isChecked() ? rangeOf(name) : std::nullopt;
    };
    // Cues go in as tenths: from 1.5 to 2.0 gives the range 15..20.
    if (m_cbCues->isEnabled() && m_cbCues->isChecked())
        c.cues = TMergeRange{Tenths(m_spbCueFrom), Tenths(m_spbCueTo)};
    c.subPages = taken(m_cbSubs, "SubPage");
    // The subs-per-page and dimmer ranges have no box of their own and are always filled in.
    c.subNumbers = *rangeOf("Sub");
    c.effects = taken(m_cbEffects, "Effect");
    c.macros = taken(m_cbMacros, "Macro");
    c.patchPage1 = m_cbPatch1->isEnabled() && m_cbPatch1->isChecked();
    c.patchPage2 = m_cbPatch2->isEnabled() && m_cbPatch2->isChecked();
    c.dimmers = *rangeOf("Dimmer");
    c.patchWholePage = m_cbWholePage->isEnabled() && m_cbWholePage->isChecked();
    c.profiles = taken(m_cbProfiles, "Profile");
    c.qvTypes = taken(m_cbQvTypes, "QvType");
    c.qvDevices = taken(m_cbQvDevices, "QvDevice");
    c.qvActions = taken(m_cbQvActions, "QvAction");
    c.qvPositions = taken(m_cbQvPositions, "QvPosition");
    c.notes = m_cbNotes->isEnabled() && m_cbNotes->isChecked();
    // Replace is the fallback when neither Renumber nor Keep is checked.
    c.policy = m_rbRenumber->isChecked() ? TMergePolicy::Renumber
               : m_rbKeep->isChecked()   ? TMergePolicy::Keep
                                         : TMergePolicy::Replace;
    // The box's maximum of 999.9 gives at most 9999 tenths, which fits in 16 bits.
    c.renumberAfter = static_cast<std::uint16_t>(Tenths(m_spbRenumberAfter));
    return c;
}

void TfmMerge::schedulePreview()
{
    // Enabling updates at once so dependent controls grey out immediately; only the preview waits.
    // start() restarts a running timer, so a series of changes merges into one refresh.
    updateEnabling();
    m_previewTimer->start();
}

void TfmMerge::refreshPreview()
{
    // Stops any pending run, since OK calls this directly. The plan is cleared first, so a failure
    // leaves no stale plan for OK.
    m_previewTimer->stop();
    m_plan.reset();
    m_lblError->clear();
    m_lstRemarks->clear();
    const TMergeChoice c = choice();
    if (!m_source) {
        m_lblSummary->setText(tr("Choose the show to merge from."));
        m_model->setDiff({});
    } else if (!c.takesAnything()) {
        m_lblSummary->setText(tr("Choose what to take from the source."));
        m_model->setDiff({});
    } else {
        try {
            // An ELumoraError from PlanMerge becomes the error text, with its detail in
            // parentheses when there is one.
            m_plan = PlanMerge(m_show, m_notes, *m_source, c);
        } catch (const ELumoraError& e) {
            m_lblError->setText(Text(e.what()) + (e.detail().empty()
                                                      ? QString()
                                                      : QStringLiteral(" (") + Text(e.detail()) + QStringLiteral(")")));
        }
    }
    m_lblError->setVisible(!m_lblError->text().isEmpty());
    m_btnOK->setEnabled(m_plan.has_value());
    if (!m_plan) {
        // A failed plan clears the summary, while the two prompts above keep their text.
        if (m_source && c.takesAnything())
            m_lblSummary->clear();
        m_lstRemarks->hide();
        m_lblRemarks->hide();
        m_model->setDiff({});
        return;
    }
    QStringList summary;
    for (const std::string& line : MergeSummaryLines(*m_plan))
        summary << Text(line);
    // When the plan changes nothing, or yields no summary lines, kMergeChangesNothing heads the
    // summary.
    m_lblSummary->setText(
        summary.isEmpty() || m_plan->changesNothing()
            ? (QStringList{QString::fromLatin1(kMergeChangesNothing)} + summary).join(QLatin1Char('\n'))
            : summary.join(QLatin1Char('\n')));
    for (const std::string& line : MergeRenumberedLines(*m_plan))
        m_lstRemarks->addItem(Text(line));
    for (const std::string& remark : m_plan->remarks)
        m_lstRemarks->addItem(Text(remark));
    // The remarks and their label show only when there is at least one line.
    m_lstRemarks->setVisible(m_lstRemarks->count() > 0);
    m_lblRemarks->setVisible(m_lstRemarks->count() > 0);
    m_model->setDiff(m_plan->changes);
    ExpandDiffTree(m_tree, *m_model);
}

} // namespace lumora
