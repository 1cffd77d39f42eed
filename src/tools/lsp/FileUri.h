#pragma once

#include <optional>
#include <string>

// "file:" URIs as clients name documents, and the paths they stand for.

// The path of a "file://" URI (percent escapes decoded), or none for another scheme.
std::optional<std::string> PathFromUri(const std::string& uri);
// The "file://" URI of an absolute path, with every byte but unreserved ones and "/" escaped.
std::string UriFromPath(const std::string& path);
