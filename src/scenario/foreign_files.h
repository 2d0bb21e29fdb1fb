// Files of other tools that a user gives where a scenario is wanted: a SUMO network, routes or
// configuration, a picture, an archive. Each is named for what it is, with what to give instead.
#pragma once

#include <optional>
#include <string>

#include "platform/filesystem.h"

// What the file at path is and what to give instead ("a SUMO network (root element net): give the
// FCD output of a run on it, sumo --fcd-output fcd.xml"); empty when it is none of those.
std::optional<std::string> foreignFile(platform::FileSystem& files, const std::string& path);

// The XML root element's name of text (the start of a file), past its declaration, comments and
// document type; empty when text holds no element.
std::string rootElementOf(const std::string& text);
