/*
 * Components register with their owner while they are constructed and report later changes to it
 * through Changed; without an owner both steps are skipped.
 */
#include "ui/Component.h"

#include "ui/Form.h"

#include <utility>

TComponent::TComponent(TForm* owner, std::string name) : OwnerForm(owner), ComponentName(std::move(name))
{
    if (OwnerForm)
        OwnerForm->Register(this);
}

void TComponent::Changed()
{
    if (OwnerForm)
        OwnerForm->ComponentChanged(*this);
}

TControl::TControl(TForm* owner, std::string name, TBounds bounds, TControl* parent)
    : TComponent(owner, std::move(name)), ControlBounds(bounds), ParentControl(parent)
{
}

void TControl::SetVisible(bool visible)
{
    IsVisible = visible;
    Changed();
}

void TControl::SetHint(const std::string& hint)
{
    HintText = hint;
    Changed();
}

void TControl::Click()
{
    // Calling an empty std::function would throw, so a control without a handler ignores the
    // click.
    if (OnClick)
        OnClick();
}
