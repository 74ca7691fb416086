/*
 * Paints grid cells with the grid's own cell cursor in place of the style's focus frame, and
 * creates, fills and commits the cell editors. A text cell gets a frameless line edit with the
 * cell's mask, colours and alignment, and a list cell gets a combo box. A check-box cell gets no
 * editor; editorEvent toggles it directly. createEditor records the open editor and its index, and
 * the closeEditor connection made in the constructor turns the close hint into typingDropped or
 * submitted and then forgets the editor. A dynamic property marks an editor once the user types or
 * chooses, so only a touched editor writes to the model, and only once.
 */
#include "widgets/GridDelegate.h"

#include "widgets/Grid.h"
#include "widgets/ThemeQt.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace lumora {

namespace {

// Set on an editor once the user has typed into it or chosen from it.
constexpr const char* kTouched = "lumoraTouched";

} // namespace

void PaintCellCursor(QPainter* painter, const QRect& cell)
{
    // Saving and restoring keeps the pen, brush and antialiasing changes from reaching the rest of
    // the painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    // A 1-pixel pen draws one pixel past a rectangle's right and bottom edges, so shrinking by one
    // keeps the frame inside the cell.
    const QRect r = cell.adjusted(0, 0, -1, -1);
    painter->setPen(QPen(ThemeColour(TThemeColour::CursorOuter), 1));
    painter->drawRect(r);
    // The two outer rectangles form a 2-pixel band, and the inset one below forms a 1-pixel line
    // in the other colour.
    painter->drawRect(r.adjusted(1, 1, -1, -1));
    painter->setPen(QPen(ThemeColour(TThemeColour::CursorInner), 1));
    painter->drawRect(r.adjusted(2, 2, -2, -2));
    painter->restore();
}

TGridDelegate::TGridDelegate(const TGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_grid(qobject_cast<const TGrid*>(parent))
{
    // Connected to its own closeEditor, so each close emitted through that signal,
    // commitAndClose's included, passes through here.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor, EndEditHint hint) {
        // Escape drops what was typed: said so, for callers that followed the typing.
        if (hint == RevertModelCache && editor && editor->property(kTouched).toBool() && m_index.isValid())
            emit typingDropped(m_index.row(), m_index.column());
        // m_index is persistent, so it becomes invalid if its cell is removed or the model is
        // reset, and then no signal is sent.
        if (hint == SubmitModelCache && m_index.isValid())
            emit submitted(m_index.row(), m_index.column());
        // Only the tracked editor is forgotten; the close of an older editor leaves a newer one in
        // place.
        if (editor == m_editor)
            m_editor = nullptr;
    });
}

void TGridDelegate::commitAndClose()
{
    if (QWidget* editor = m_editor) {
        // commitData comes first so that the entry reaches setModelData before the editor closes.
        // NoHint emits neither typingDropped nor submitted.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TGridDelegate::setEditorFontColour(const QColor& colour)
{
    // Only a line edit changes colour; a combo box, or no open editor, is left as it is.
    if (auto* line = qobject_cast<QLineEdit*>(m_editor.data())) {
        QPalette palette = line->palette();
        // An invalid colour returns the text to the application's text colour.
        palette.setColor(QPalette::Text, colour.isValid() ? colour : QApplication::palette().color(QPalette::Text));
        line->setPalette(palette);
    }
}

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem plain(option);
    // Clearing HasFocus removes the style's focus frame, and the cursor is then drawn over the
    // finished fill and text.
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    if (m_grid && m_grid->showsCursorAt(index))
        PaintCellCursor(painter, option.rect);
}

QWidget* TGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int row = index.row();
    const int column = index.column();
    QWidget* editor = nullptr;
    switch (m_model.kind(column)) {
    // Check-box cells get no editor; editorEvent toggles them.
    case TGridCellKind::Check: return nullptr;
    case TGridCellKind::List: {
        auto* combo = new QComboBox(parent);
        combo->addItems(m_model.listItems(column));
        // activated fires only on a user's choice, not on setCurrentIndex from setEditorData, so
        // kTouched marks only real choices.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            combo->setProperty(kTouched, true);
            if (combo == m_editor)
                const_cast<TGridDelegate*>(this)->commitAndClose();
        });
        // A click on the cell shows the list at once.
        QTimer::singleShot(0, combo, [combo] {
            // The zero-delay timer runs after the view has placed and shown the editor. An editor
            // already hidden by then gets no list.
            if (combo->isVisible())
                combo->showPopup();
        });
        editor = combo;
        break;
    }
    case TGridCellKind::Text: {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        // The mask comes from the model, where a row's mask wins over its column's.
        const TGridMask mask = m_model.mask(row, column);
        if (mask.maxLength > 0)
            line->setMaxLength(mask.maxLength);
        // With an empty pattern only the length limit applies, and no validator is set.
        if (!mask.pattern.isEmpty())
            line->setValidator(new TGridMaskValidator(mask, line));
        // Alignment and colours are copied from the model so that the editor looks like the cell
        // it covers.
        line->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        QPalette palette = line->palette();
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid())
            palette.setColor(QPalette::Base, background.value<QColor>());
        const QVariant foreground = index.data(Qt::ForegroundRole);
        palette.setColor(QPalette::Text, foreground.isValid() ? foreground.value<QColor>()
                                                              : QApplication::palette().color(QPalette::Text));
        line->setPalette(palette);
        // textEdited fires only on user edits, not on setText, so filling the editor neither marks
        // it touched nor emits typing. Row and column are captured when the editor is made.
        connect(line, &QLineEdit::textEdited, this, [this, line, row, column](const QString& text) {
            line->setProperty(kTouched, true);
            emit const_cast<TGridDelegate*>(this)->typing(row, column, text);
        });
        editor = line;
        break;
    }
    }
    // The members are mutable because createEditor is const; isEditing, editor and editingIndex
    // read them.
    m_editor = editor;
    m_index = index;
    return editor;
}

void TGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // What the user typed is never overwritten by a redraw of the cell.
    if (editor->property(kTouched).toBool())
        return;
    // For a combo box, a text not in the list makes findText return -1, which leaves no item
    // selected.
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(static_cast<int>(combo->findText(text)));
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
}

void TGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // An untouched editor writes nothing, so leaving a cell that was only opened sends no
    // textEntered or itemChosen.
    if (!editor->property(kTouched).toBool())
        return;
    // Handed on once: a second commit of the same editor changes nothing.
    editor->setProperty(kTouched, false);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

bool TGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    // Cells that are not check boxes, and check-box cells without ItemIsUserCheckable (read-only
    // ones), get the default handling.
    if (m_model.kind(index.column()) != TGridCellKind::Check || !(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // The toggle comes on release, and only if the release is inside the cell, so a press
        // dragged out of the cell changes nothing.
        toggle = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                 option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonDblClick: return true; // no second toggle
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default: break;
    }
    // Returning false leaves any other event to the view.
    if (!toggle)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The mark is not stored here: setData emits checkToggled with the opposite state, so a
    // checked cell sends false.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QString TGridDelegate::displayText(const QVariant& value, const QLocale&) const
{
    // Cells hold texts made by the window; no locale gets a say in how numbers look.
    return value.toString();
}

} // namespace lumora
