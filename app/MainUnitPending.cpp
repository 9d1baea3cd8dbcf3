// Handlers whose subsystems are still being built. Each is moved to its own
// file when its subsystem lands; this file goes away with the last one.
#include "app/MainUnit.h"

#include "platform/Exceptions.h"

namespace {
[[noreturn]] void NotBuiltYet(const char* what)
{
    throw Exception(std::string(what) + " is not built yet");
}
}  // namespace

void TMainForm::BenchmarkAllButtonClick(TObject*) { NotBuiltYet("Benchmark All"); }
void TMainForm::ValidateAllButtonClick(TObject*) { NotBuiltYet("Validate All"); }
void TMainForm::SaveReportSpeedButtonClick(TObject*) { NotBuiltYet("Save report"); }
void TMainForm::PrintReportSpeedButtonClick(TObject*) { NotBuiltYet("Print report"); }
void TMainForm::CommandLineMessageHandler() {}
