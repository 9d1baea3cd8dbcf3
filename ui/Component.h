#pragma once

#include <functional>
#include <string>

class TForm;

// The root of everything an event can come from; handlers take one as the
// sender of the event.
class TObject {
public:
    virtual ~TObject() = default;
};

// Something the window owns. Components register with their form when they
// are made, so the form knows them all in creation order.
class TComponent : public TObject {
public:
    TComponent(TForm* owner, std::string name);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return ComponentName; }
    TForm* Owner() const { return OwnerForm; }

protected:
    // Tells the view that a visible property changed.
    void Changed();

private:
    TForm* OwnerForm;
    std::string ComponentName;
};

// Place of a control in the client area (or in its parent panel), in pixels.
struct TBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// A visible component with a place, a hint and an optional click.
class TControl : public TComponent {
public:
    TControl(TForm* owner, std::string name, TBounds bounds, TControl* parent = nullptr);

    const TBounds& Bounds() const { return ControlBounds; }
    TControl* Parent() const { return ParentControl; }

    bool Visible() const { return IsVisible; }
    void SetVisible(bool visible);

    const std::string& Hint() const { return HintText; }
    void SetHint(const std::string& hint);

    // Keyboard focus: controls with a tab order take part in it, lowest first.
    bool TabStop() const { return TabOrder >= 0; }
    int TabOrder = -1;

    std::function<void()> OnClick;
    // What a user's click does; also used when the program clicks.
    void Click();

private:
    TBounds ControlBounds;
    TControl* ParentControl;
    bool IsVisible = true;
    std::string HintText;
};
