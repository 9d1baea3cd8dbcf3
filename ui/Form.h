#pragma once

#include "ui/Component.h"

#include <functional>
#include <string>
#include <vector>

class View;

// The window: owns its components in creation order, and reaches the
// screen (or the console) only through its View.
class TForm : public TObject {
public:
    TForm(int clientWidth, int clientHeight, std::string caption);
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    int ClientWidth() const { return Width; }
    int ClientHeight() const { return Height; }

    const std::string& Caption() const { return CaptionText; }
    void SetCaption(const std::string& caption);

    bool Enabled() const { return IsEnabled; }
    void SetEnabled(bool enabled);

    // Components in the order they were made.
    const std::vector<TComponent*>& Components() const { return Owned; }

    // The view that draws this form; none in tests that need no display.
    void AttachView(View* view) { CurrentView = view; }
    View* AttachedView() const { return CurrentView; }

    void Show();                // show and bring to the front
    void Repaint();             // draw now, synchronously
    void ProcessMessages();     // handle what is pending, then return
    void Close();               // ends the message loop
    bool Closed() const { return IsClosed; }

    // Queues a private message; it is dispatched by the message loop.
    void PostMessage(int message);
    // Runs the handler bound to a message number.
    virtual void DispatchMessage(int message);

    // Runs an event handler. An exception that leaves it is shown in the
    // error box and the program goes on.
    void HandleEvent(const std::function<void()>& handler);
    void ShowError(const std::string& message);

    // Called by components when something visible changed.
    void ComponentChanged(TComponent& component);
    void FormChanged();

private:
    friend class TComponent;
    void Register(TComponent* component) { Owned.push_back(component); }

    int Width;
    int Height;
    std::string CaptionText;
    bool IsEnabled = true;
    bool IsClosed = false;
    std::vector<TComponent*> Owned;
    View* CurrentView = nullptr;
};
