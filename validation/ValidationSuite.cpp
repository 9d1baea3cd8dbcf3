#include "validation/ValidationSuite.h"

#include "platform/FaultGuard.h"

namespace {

int FirstFailingTest()
{
    for (int number = 1; number <= ValidationTestCount; ++number)
        if (!ValidationTests[number - 1]())
            return number;
    return 0;
}

}  // namespace

int RunValidationSuite()
{
    int failing = 0;
    auto run = [&failing] { failing = FirstFailingTest(); };
    FaultGuarded(run);
    return failing;
}
