#include "platform/HttpUrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HttpUrl, AddressesAreTakenApartOrRefusedWithTheReason)
{
    const struct {
        const char* Text;
        const char* Origin;  // empty: refused
        const char* Path;
        bool Loopback;
        const char* Problem;  // a word of the reason when refused
    } cases[] = {
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080", "/", true, ""},
        {"HTTP://LocalHost:8080", "http://localhost:8080", "/", true, ""},
        {"http://[::1]:9000/results", "http://[::1]:9000", "/results/", true, ""},
        {"https://results.example.org", "https://results.example.org:443", "/", false, ""},
        {"http://127.10.0.1/", "http://127.10.0.1:80", "/", true, ""},
        {"http://128.0.0.1/", "http://128.0.0.1:80", "/", false, ""},
        {"http://127.0.0.1.example.org/", "http://127.0.0.1.example.org:80", "/", false, ""},
        {"ftp://example.org/", "", "", false, "http"},
        {"example.org:8080", "", "", false, "http"},
        {"https://user:secret@example.org/", "", "", false, "password"},
        {"http://127.0.0.1:0/", "", "", false, "port"},
        {"http://127.0.0.1:65536/", "", "", false, "port"},
        {"http://127.0.0.1:80x/", "", "", false, "port"},
        {"http://:8080/", "", "", false, "host"},
        {"http://[::1/", "", "", false, "IPv6"},
        {"http://127.0.0.1/?token=1", "", "", false, "query"},
    };
    for (const auto& c : cases) {
        std::string problem;
        const std::optional<HttpUrl> url = ParseHttpUrl(c.Text, problem);
        if (std::string(c.Origin).empty()) {
            EXPECT_FALSE(url) << c.Text;
            EXPECT_NE(problem.find(c.Problem), std::string::npos) << c.Text << ": " << problem;
            continue;
        }
        ASSERT_TRUE(url) << c.Text << ": " << problem;
        EXPECT_EQ(url->Origin(), c.Origin) << c.Text;
        EXPECT_EQ(url->Path, c.Path) << c.Text;
        EXPECT_EQ(url->Loopback(), c.Loopback) << c.Text;
    }
}

}  // namespace
