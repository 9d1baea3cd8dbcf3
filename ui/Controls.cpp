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

void TRadioGroup::SetItemIndex(int index)
{
    if (index == SelectedIndex)
        return;
    SelectedIndex = index;
    Changed();
    Click();
}

void TRichEditLines::Add(const std::string& line)
{
    Store.Add(line);
    Pane.LinesChanged();
    if (Pane.OnLineAdded)
        Pane.OnLineAdded(line);
}

void TRichEditLines::Exchange(int index1, int index2)
{
    Store.Exchange(index1, index2);
    Pane.LinesChanged();
}

void TRichEditLines::Delete(int index)
{
    Store.Delete(index);
    Pane.LinesChanged();
}

void TRichEditLines::Clear()
{
    Store.Clear();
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
    View* view = Owner() ? Owner()->AttachedView() : nullptr;
    return view && view->ExecuteSaveDialog(*this);
}
