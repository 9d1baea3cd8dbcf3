/*
 * Queues posted messages and runs them in posting order on the caller's thread, counting the
 * errors shown so that Run can turn them into an exit code.
 */
#include "ui/console/ConsoleView.h"

#include "platform/Exceptions.h"
#include "ui/Form.h"

#include <iostream>

void ConsoleView::Bind(TForm& form)
{
    form.AttachView(this);
}

void ConsoleView::ProcessMessages()
{
    DispatchPending();
}

void ConsoleView::PostMessage(TForm& form, int message)
{
    Queue.push_back({&form, message});
}

void ConsoleView::DispatchPending()
{
    while (!Queue.empty()) {
        // Copied and removed before it runs, because its handler may post again or call
        // ProcessMessages, which enters this loop anew; left in the queue, the message would run
        // twice.
        const Posted posted = Queue.front();
        Queue.pop_front();
        // Checked for each message, so once one closes the form, the rest of that form's messages
        // are discarded.
        if (!posted.Form->Closed())
            posted.Form->HandleEvent([&] { posted.Form->DispatchMessage(posted.Message); });
    }
}

int ConsoleView::Run(TForm& form)
{
    DispatchPending();
    return form.Closed() && Errors == 0 ? 0 : 1;
}

void ConsoleView::ShowError(const std::string& message)
{
    ++Errors;
    std::cerr << message << std::endl;
}

void ConsoleView::Print(const std::string&, const std::vector<std::string>&)
{
    throw Exception("There is no default printer currently selected");
}
