#pragma once

namespace httplib {
class Server;
}
class ResultsStore;

// The results page and its read API on the server: GET of the page's
// views (one HTML shell that draws each view), of its assets under
// /assets/, and of its tables under /api/NAME, as JSON or, with
// format=csv, as CSV. Reading needs no token.
void AddPageRoutes(httplib::Server& server, ResultsStore& store);
