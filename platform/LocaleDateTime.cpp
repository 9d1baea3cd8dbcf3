#include "platform/LocaleDateTime.h"

#include <langinfo.h>
#include <locale.h>

namespace {

// Read from the environment each time, so that a change of LC_TIME within
// the process is honoured as a change of the regional settings would be.
class UserTimeLocale {
public:
    UserTimeLocale()
    {
        Handle = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
        if (!Handle)
            Handle = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    }
    ~UserTimeLocale() { freelocale(Handle); }
    UserTimeLocale(const UserTimeLocale&) = delete;
    UserTimeLocale& operator=(const UserTimeLocale&) = delete;

    std::string Format(nl_item format, std::time_t moment) const
    {
        std::tm local{};
        localtime_r(&moment, &local);
        char text[256];
        const std::size_t length = strftime_l(text, sizeof text, nl_langinfo_l(format, Handle), &local, Handle);
        return std::string(text, length);
    }

private:
    locale_t Handle;
};

}  // namespace

std::string ShortDateText(std::time_t moment)
{
    return UserTimeLocale().Format(D_FMT, moment);
}

std::string LongTimeText(std::time_t moment)
{
    return UserTimeLocale().Format(T_FMT, moment);
}
