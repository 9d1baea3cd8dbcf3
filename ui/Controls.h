#pragma once

#include "results/ReportLineModel.h"
#include "ui/Color.h"
#include "ui/Component.h"

#include <string>
#include <vector>

class TPanel : public TControl {
public:
    using TControl::TControl;
    // A panel aligned to the top keeps the full width of the window.
    bool AlignTop = false;
};

class TLabel : public TControl {
public:
    TLabel(TForm* owner, std::string name, TBounds bounds, std::string caption);
    const std::string& Caption() const { return CaptionText; }

private:
    std::string CaptionText;
};

// A single-line edit field.
class TEdit : public TControl {
public:
    using TControl::TControl;

    const std::string& Text() const { return FieldText; }
    void SetText(const std::string& text);

    const TColor& Color() const { return FieldColor; }
    void SetColor(const TColor& color);

    // The selected part of the text; a new text selects nothing.
    std::size_t SelStart() const { return SelectionStart; }
    std::size_t SelLength() const { return SelectionLength; }
    void SelectAll();

    bool ReadOnly = false;

private:
    std::string FieldText;
    TColor FieldColor = clWindow;
    std::size_t SelectionStart = 0;
    std::size_t SelectionLength = 0;
};

class TButton : public TControl {
public:
    // Push: an ordinary button. Picture: a toolbar button that takes no
    // focus and shows a picture instead of a caption. Close: the standard
    // close button with the platform's close picture.
    enum class Style { Push, Picture, Close };

    TButton(TForm* owner, std::string name, TBounds bounds, std::string caption,
            Style style = Style::Push, TControl* parent = nullptr);
    // A toolbar button showing the named picture ("SaveReport", ...); the
    // view draws the picture of that name.
    TButton(TForm* owner, std::string name, TBounds bounds, TControl* parent, std::string picture);

    const std::string& Caption() const { return CaptionText; }
    void SetCaption(const std::string& caption);
    const Style ButtonStyle;
    // Empty unless the style is Picture.
    const std::string& Picture() const { return PictureName; }

private:
    std::string CaptionText;
    std::string PictureName;
};

// A group of mutually exclusive items. Setting the index to a new value
// fires OnClick, as a user's choice does; setting the same value does not.
class TRadioGroup : public TControl {
public:
    TRadioGroup(TForm* owner, std::string name, TBounds bounds, std::string caption,
                std::vector<std::string> items);

    const std::string& Caption() const { return CaptionText; }
    const std::vector<std::string>& Items() const { return ItemTexts; }
    // New items; the index stays as it is and fires nothing.
    void SetItems(std::vector<std::string> items);
    int ItemIndex() const { return SelectedIndex; }
    void SetItemIndex(int index);

private:
    std::string CaptionText;
    std::vector<std::string> ItemTexts;
    int SelectedIndex = -1;
};

class TRichEdit;

// The lines of the report pane; every change reaches the view.
class TRichEditLines : public ReportLineModel {
public:
    explicit TRichEditLines(TRichEdit& owner) : Pane(owner) {}

protected:
    void LinesChanged() override;

private:
    TRichEdit& Pane;
};

// The report pane: a multi-line plain-text box with paragraph tab stops,
// whose lines carry the records they were made from.
class TRichEdit : public TControl {
public:
    TRichEdit(TForm* owner, std::string name, TBounds bounds);

    TRichEditLines Lines;
    bool ReadOnly = false;
    TColor Color = clWindow;

    // Tab stops in points from the left edge.
    const std::vector<int>& TabStops() const { return TabPositions; }
    void SetTabStops(const std::vector<int>& points);

private:
    friend class TRichEditLines;
    void LinesChanged() { Changed(); }
    std::vector<int> TabPositions;
};

// The save-file dialog's settings and result.
class TSaveDialog : public TComponent {
public:
    using TComponent::TComponent;

    std::string Filter;       // "Description|pattern" pairs
    std::string InitialDir;
    std::string FileName;     // proposed name in, chosen path out
    std::string DefaultExt;   // empty: a name is used as typed
    int FilterIndex = 1;      // the filter pair shown first, and the one chosen (from 1)
    bool OverwritePrompt = false;
    bool HideReadOnly = false;
    bool EnableSizing = false;

    // Shows the dialog; true when the user confirmed a file name.
    bool Execute();
};

// The open-file dialog's settings and result.
class TOpenDialog : public TComponent {
public:
    using TComponent::TComponent;

    std::string Title;
    std::string Filter;       // "Description|pattern" pairs
    std::string InitialDir;
    std::string FileName;     // chosen path out
    // False: any name typed is taken as it is (with the dialog's folder in
    // front when it has none), for a caller that reads more than a path
    // from it; the caller checks it.
    bool MustExist = true;
    std::string NameLabel;    // the name field's label; empty: the usual one

    // Shows the dialog; true when the user chose a file (an existing one
    // unless MustExist is false).
    bool Execute();
};
