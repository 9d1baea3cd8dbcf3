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
    ItemTexts = std::move(items);
    Changed();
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
    AddWithHint(line, "");
}

void TRichEditLines::AddWithHint(const std::string& line, const std::string& hint)
{
    Store.Add(line);
    Hints.Add(hint);
    Pane.LinesChanged();
    if (Pane.LinesObserver.Added)
        Pane.LinesObserver.Added(line);
    if (Pane.OnLineAdded)
        Pane.OnLineAdded(line);
}

void TRichEditLines::Exchange(int index1, int index2)
{
    Store.Exchange(index1, index2);
    Hints.Exchange(index1, index2);
    Pane.LinesChanged();
    if (Pane.LinesObserver.Exchanged)
        Pane.LinesObserver.Exchanged(index1, index2);
}

void TRichEditLines::Delete(int index)
{
    Store.Delete(index);
    Hints.Delete(index);
    Pane.LinesChanged();
    if (Pane.LinesObserver.Deleted)
        Pane.LinesObserver.Deleted(index);
}

void TRichEditLines::Clear()
{
    Store.Clear();
    Hints.Clear();
    Pane.LinesChanged();
    if (Pane.LinesObserver.Cleared)
        Pane.LinesObserver.Cleared();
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

bool TOpenDialog::Execute()
{
    View* view = Owner() ? Owner()->AttachedView() : nullptr;
    return view && view->ExecuteOpenDialog(*this);
}
