#include "StoreBackends.h"

#include "server/PageRoutes.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace {

// The page's routes on a real server on a loopback port, over one SQLite
// store.
class PageRoutesTest : public testing::Test {
protected:
    SqliteBackend Place;
    std::unique_ptr<ResultsStore> Store = std::make_unique<ResultsStore>(Place.Connect());
    httplib::Server Server;
    std::thread Listening;
    int Port = 0;

    void SetUp() override
    {
        AddPageRoutes(Server, *Store);
        Port = Server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(Port, 0);
        Listening = std::thread([this] { Server.listen_after_bind(); });
    }
    void TearDown() override
    {
        Server.stop();
        Listening.join();
    }
    httplib::Result Get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", Port);
        return client.Get(path);
    }
    void StoreLine(const std::string& key, const std::string& candidate, int64_t total)
    {
        StoredRun run;
        run.Key = run.RunId = key;
        run.Machine = {"m1", "Yonah", "Intel Core Duo", "Intel Core Duo", "Debian 12", "Yonah"};
        run.Date = "2026-12-01T10:00:00+00:00";
        run.Version = "0.2.0";
        run.Build = "x86-64";
        run.Source = "json";
        run.Lines = {{1, candidate, "loaded", "0", "Timed", {total, 0, 0}, total, "", {}}};
        Store->StoreRun(run);
    }
};

TEST_F(PageRoutesTest, ServesTheViewsAndTheirFilesFromTheProgramItself)
{
    for (const char* path : {"/", "/machines", "/machine?id=x", "/compare", "/candidate?name=A"}) {
        const auto answer = Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 200) << path;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "text/html; charset=utf-8") << path;
        EXPECT_NE(answer->body.find("<main id=\"content\""), std::string::npos) << path;
        EXPECT_NE(answer->get_header_value("Content-Security-Policy").find("script-src 'self'"), std::string::npos);
    }
    const std::pair<const char*, const char*> files[] = {{"/assets/app.js", "text/javascript; charset=utf-8"},
                                                          {"/assets/chart.js", "text/javascript; charset=utf-8"},
                                                          {"/assets/style.css", "text/css; charset=utf-8"}};
    for (const auto& [path, type] : files) {
        const auto answer = Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 200) << path;
        EXPECT_EQ(answer->get_header_value("Content-Type"), type) << path;
        EXPECT_GT(answer->body.size(), 1000u) << path;
    }
    for (const char* path : {"/assets/missing.js", "/assets/..%2fCMakeLists.txt", "/api/no-such-table"})
        EXPECT_EQ(Get(path)->status, 404) << path;
}

TEST_F(PageRoutesTest, AnswersTablesAsJsonAndCsvWithStoredTextsAsData)
{
    // Markup, quotes, a comma, a line break, and bytes that are not UTF-8.
    const std::string name = "<script>alert(\"x\")</script>,\n\xff";
    StoreLine("r1", name, 600);

    const auto json = Get("/api/ranking");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->status, 200);
    EXPECT_EQ(json->get_header_value("Content-Type"), "application/json");
    EXPECT_FALSE(json->has_header("Content-Disposition"));
    const auto rows = nlohmann::json::parse(json->body);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["candidate"], "<script>alert(\"x\")</script>,\n\xef\xbf\xbd");
    EXPECT_EQ(rows[0]["median_total"], 600.0);
    EXPECT_EQ(rows[0]["spread_percent"], 0.0);

    const auto csv = Get("/api/ranking?format=csv");
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->get_header_value("Content-Type"), "text/csv; charset=utf-8");
    EXPECT_EQ(csv->get_header_value("Content-Disposition"), "attachment; filename=\"ranking.csv\"");
    EXPECT_EQ(csv->body, "target_class,cpu,candidate,machines,lines,median_total,min_total,max_total,spread_percent\r\n"
                         "Yonah,Intel Core Duo,\"" + std::string("<script>alert(\"\"x\"\")</script>,\n\xff") +
                             "\",1,1,600,600,600,0\r\n");
    EXPECT_EQ(Get("/api/ranking?format=json")->get_header_value("Content-Disposition"),
              "attachment; filename=\"ranking.json\"");

    const auto refused = Get("/api/ranking?format=xml");
    EXPECT_EQ(refused->status, 400);
    EXPECT_NE(refused->body.find("json or csv"), std::string::npos);

    // A submission between two reads shows in the second.
    StoreLine("r2", "B", 500);
    EXPECT_EQ(nlohmann::json::parse(Get("/api/ranking")->body).size(), 2u);
}

}  // namespace
