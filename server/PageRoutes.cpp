#include "server/PageRoutes.h"

#include "server/EmbeddedAssets.h"
#include "server/PageQueries.h"
#include "server/PageReads.h"
#include "server/PageTables.h"

#include <httplib.h>

#include <iostream>
#include <memory>

namespace {

// The addresses of the page's views; the shell picks the view by its path.
constexpr const char* ViewPaths[] = {"/", "/machines", "/machine", "/compare", "/candidate"};

// Stored texts are only ever data: the page loads nothing but its own
// files, runs no inline script, and no answer is read as another type.
void SetPageHeaders(httplib::Response& response)
{
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
                        "connect-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Cache-Control", "no-cache");
}

void Refuse(httplib::Response& response, int status, const std::string& reason)
{
    response.status = status;
    response.set_content(reason + "\n", "text/plain; charset=utf-8");
}

void ServeAsset(httplib::Response& response, const std::string& name)
{
    SetPageHeaders(response);
    const EmbeddedAsset* asset = FindEmbeddedAsset(name);
    if (asset == nullptr)
        return Refuse(response, 404, "No such file: " + name);
    response.set_content(asset->Body.data(), asset->Body.size(), std::string(AssetContentType(asset->Name)));
}

void ServeTable(PageReads& reads, const httplib::Request& request, httplib::Response& response)
{
    SetPageHeaders(response);
    const std::string name = request.matches[1].str();
    const PageQuery* query = FindPageQuery(name);
    if (query == nullptr)
        return Refuse(response, 404, "No such table: " + name);
    const std::string format = request.has_param("format") ? request.get_param_value("format") : "json";
    if (format != "json" && format != "csv")
        return Refuse(response, 400, "Unknown format \"" + format + "\": the tables come as json or csv");
    // A parameter given twice counts with its first value.
    PageParameters parameters;
    for (const auto& [name, value] : request.params)
        parameters.emplace(name, value);
    std::vector<SqlRow> rows;
    try {
        rows = reads.Read(*query, parameters);
    } catch (const SqlError& error) {
        std::cerr << "strlcomp-results-server: the table " << name << " could not be read: " << error.what() << '\n';
        return Refuse(response, 500, "The table " + name + " could not be read from the database");
    }
    // A download by its link gets a file name; the page itself asks
    // without a format.
    if (request.has_param("format"))
        response.set_header("Content-Disposition", "attachment; filename=\"" + name + "." + format + "\"");
    if (format == "csv")
        response.set_content(TableCsv(query->Columns, rows), "text/csv; charset=utf-8");
    else
        response.set_content(TableJson(query->Columns, rows), "application/json");
}

}  // namespace

void AddPageRoutes(httplib::Server& server, ResultsStore& store)
{
    for (const char* path : ViewPaths)
        server.Get(path, [](const httplib::Request&, httplib::Response& response) {
            ServeAsset(response, "index.html");
        });
    server.Get(R"(/assets/([A-Za-z0-9._-]+))", [](const httplib::Request& request, httplib::Response& response) {
        ServeAsset(response, request.matches[1].str());
    });
    auto reads = std::make_shared<PageReads>(store);
    server.Get(R"(/api/([a-z-]+))", [reads](const httplib::Request& request, httplib::Response& response) {
        ServeTable(*reads, request, response);
    });
}
