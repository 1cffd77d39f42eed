#pragma once

#include <functional>
#include <optional>
#include <string>

// Gives the text of a script by its path, with CR LF line breaks as a document holds it, or
// none when it cannot be read. The editor answers with the text of open documents.
using ScriptReader = std::function<std::optional<std::string>(const std::string& path)>;

// The file as stored on disk, its lone LFs made CR LF.
std::optional<std::string> ReadScriptFromDisk(const std::string& path);

// The key under which a path's file is known: the same for every path to one file. Each
// path's key is found once per run: a link changed afterwards is not seen.
std::string ScriptFileKey(const std::string& path);
