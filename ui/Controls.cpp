/*
 * Holds the state of the form's controls. A setter stores the new value first and then calls
 * Changed, so whoever is told about it already reads the new state. Selecting a radio item also
 * clicks the group, and the dialogs hand their work to the view attached to the owning form.
 */
#include "ui/Controls.h"

#include "ui/Form.h"
#include "ui/View.h"

#include <utility>

TLabel::TLabel(TForm* owner, std::string name, TBounds bounds, std::string caption)
    : TControl(owner, std::move(name), bounds), CaptionText(std::move(caption))
{
}

void TEdit::SetText(const std::string& text)
{
    FieldText = text;
    // The old selection could reach past the end of a shorter text.
    SelectionStart = 0;
    SelectionLength = 0;
    Changed();
}

void TEdit::SelectAll()
{
    SelectionStart = 0;
    SelectionLength = FieldText.size();
    Changed();
}

void TEdit::SetColor(const TColor& color)
{
    FieldColor = color;
    Changed();
}

TButton::TButton(TForm* owner, std::string name, TBounds bounds, std::string caption, Style style,
                 TControl* parent)
    : TControl(owner, std::move(name), bounds, parent), ButtonStyle(style), CaptionText(std::move(caption))
{
}

TButton::TButton(TForm* owner, std::string name, TBounds bounds, TControl* parent, std::string picture)
    : TControl(owner, std::move(name), bounds, parent), ButtonStyle(Style::Picture), PictureName(std::move(picture))
{
}

void TButton::SetCaption(const std::string& caption)
{
    CaptionText = caption;
    Changed();
}

TRadioGroup::TRadioGroup(TForm* owner, std::string name, TBounds bounds, std::string caption,
                         std::vector<std::string> items)
    : TControl(owner, std::move(name), bounds), CaptionText(std::move(caption)), ItemTexts(std::move(items))
{
}

void TRadioGroup::SetItems(std::vector<std::string> items)
{
    // The selected index stays as it is, and no click follows.
    ItemTexts = std::move(items);
    Changed();
}

void TRadioGroup::SetItemIndex(int index)
{
    // Selecting the current item again neither reports a change nor runs the handler.
    if (index == SelectedIndex)
        return;
    // Stored before Click, so that the handler finds the new index.
    SelectedIndex = index;
    Changed();
    Click();
}

void TRichEditLines::LinesChanged()
{
    Pane.LinesChanged();
}

TRichEdit::TRichEdit(TForm* owner, std::string name, TBounds bounds)
    : TControl(owner, std::move(name), bounds), Lines(*this)
{
}

void TRichEdit::SetTabStops(const std::vector<int>& points)
{
    TabPositions = points;
    Changed();
}

bool TSaveDialog::Execute()
{
    // Without an owner or an attached view nothing can be shown, and the result is false.
    View* view = Owner() ? Owner()->AttachedView() : nullptr;
    return view && view->ExecuteSaveDialog(*this);
}

bool TOpenDialog::Execute()
{
    View* view = Owner() ? Owner()->AttachedView() : nullptr;
    return view && view->ExecuteOpenDialog(*this);
}
