#pragma once

#include <span>
#include <string_view>

// The page's files (HTML, CSS, scripts), built into the program so that
// the page needs no network and no files beside the server at run time.
struct EmbeddedAsset {
    std::string_view Name;  // the file's name in the assets folder
    std::string_view Body;
};

std::span<const EmbeddedAsset> EmbeddedAssets();

// The asset of that name, or none.
const EmbeddedAsset* FindEmbeddedAsset(std::string_view name);

// The Content-Type of a file by its extension.
std::string_view AssetContentType(std::string_view name);
