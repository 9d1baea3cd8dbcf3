/*
 * Keeps the window's own state and passes everything visible on to the attached view. A setter
 * stores its value before it notifies, so the view reads the new state from the form; without a
 * view the state still changes and nothing is drawn.
 */
#include "ui/Form.h"

#include "platform/ResourceLimits.h"
#include "ui/View.h"

#include <exception>
#include <iostream>
#include <new>
#include <utility>

TForm::TForm(int clientWidth, int clientHeight, std::string caption)
    : Width(clientWidth), Height(clientHeight), CaptionText(std::move(caption))
{
}

void TForm::SetCaption(const std::string& caption)
{
    CaptionText = caption;
    FormChanged();
}

void TForm::SetEnabled(bool enabled)
{
    IsEnabled = enabled;
    FormChanged();
}

void TForm::Show()
{
    if (CurrentView)
        CurrentView->Show(*this);
}

void TForm::Repaint()
{
    if (CurrentView)
        CurrentView->Repaint(*this);
}

void TForm::ProcessMessages()
{
    if (CurrentView)
        CurrentView->ProcessMessages();
}

void TForm::Close()
{
    IsClosed = true;
    if (CurrentView)
        CurrentView->Close(*this);
}

void TForm::PostMessage(int message)
{
    // The form has no queue of its own, so without a view the message is dropped.
    if (CurrentView)
        CurrentView->PostMessage(*this, message);
}

void TForm::DispatchMessage(int) {}

void TForm::HandleEvent(const std::function<void()>& handler)
{
    // std::bad_alloc derives from std::exception, so its clause has to come first or the general
    // one would take it. Something thrown that is not a std::exception passes through to the
    // caller.
    try {
        handler();
    } catch (const std::bad_alloc&) {
        // Its own text ("std::bad_alloc") would not say what was short.
        ShowError("Not enough memory (limits: " + ResourceLimitsText() + ")");
    } catch (const std::exception& error) {
        ShowError(error.what());
    }
}

void TForm::ShowError(const std::string& message)
{
    if (CurrentView)
        CurrentView->ShowError(message);
    else
        std::cerr << message << '\n';
}

void TForm::ComponentChanged(TComponent& component)
{
    if (CurrentView)
        CurrentView->ComponentChanged(component);
}

void TForm::FormChanged()
{
    if (CurrentView)
        CurrentView->FormChanged(*this);
}
