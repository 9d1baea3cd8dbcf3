/*
 * Finds the page's built-in files by exact name and tells a file's content type from its
 * extension.
 */
#include "server/EmbeddedAssets.h"

#include <algorithm>
#include <utility>

const EmbeddedAsset* FindEmbeddedAsset(std::string_view name)
{
    const std::span<const EmbeddedAsset> assets = EmbeddedAssets();
    const auto found =
        std::find_if(assets.begin(), assets.end(), [&](const EmbeddedAsset& asset) { return asset.Name == name; });
    return found == assets.end() ? nullptr : &*found;
}

std::string_view AssetContentType(std::string_view name)
{
    static constexpr std::pair<std::string_view, std::string_view> Types[] = {
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".svg", "image/svg+xml"},
    };
    // The comparison heeds case and the whole ending: page.HTML and data.json both get the general
    // type below.
    for (const auto& [extension, type] : Types)
        if (name.ends_with(extension))
            return type;
    return "application/octet-stream";
}
